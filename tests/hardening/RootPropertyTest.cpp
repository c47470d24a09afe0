// The game started on an X server whose root window carries values no window manager should set:
// any client (a pager, a script, a broken window manager) can write them. The game must start and
// play on with the whole screen as its room (so at the desktop's scale 3 on a 1920 x 1200
// screen, 1080 x 1188), not crash reading them. A client of the test's own
// sets the properties and stays connected while the game runs, as such a program would.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/hardening/ChildProcess.h"
#include "tests/hardening/XServer.h"
#include "tests/support/TempFolder.h"

// Last: Xlib defines names such as None as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

// The 32-bit values of a root-window property, as a client sets them (CARDINAL, format 32: Xlib
// takes them as longs and sends their low 32 bits, so -1 is 0xFFFFFFFF on the wire).
struct RootProperty {
  const char* name;
  std::vector<long> values;
};

struct RootPropertyCase {
  const char* name;
  std::vector<RootProperty> properties;
};

std::ostream& operator<<(std::ostream& out, const RootPropertyCase& c) {
  return out << c.name;
}

// A connection to the test's X server that sets root-window properties and stays open.
class PropertySetter {
 public:
  explicit PropertySetter(const std::string& display)
      : display_(XOpenDisplay(display.c_str()), XCloseDisplay) {
    if (!display_)
      throw std::runtime_error("cannot connect to the X server " + display);
  }
  void Set(const RootProperty& property) {
    Display* d = display_.get();
    const Atom atom = XInternAtom(d, property.name, False);
    XChangeProperty(d, DefaultRootWindow(d), atom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(property.values.data()),
                    static_cast<int>(property.values.size()));
    XSync(d, False);
  }

 private:
  std::unique_ptr<Display, int (*)(Display*)> display_;
};

std::string DisplayOf(const XServer& x) {
  for (const std::string& variable : x.Environment({}))
    if (variable.starts_with("DISPLAY="))
      return variable.substr(8);
  return {};
}

class RootPropertyTest : public ::testing::TestWithParam<RootPropertyCase> {};

TEST_P(RootPropertyTest, TheGameStartsAndEndsNormally) {
  TempFolder folder;
  XServer x("1920x1200x24");
  PropertySetter setter(DisplayOf(x));
  for (const RootProperty& property : GetParam().properties) setter.Set(property);

  std::vector<std::string> environment = PlainEnvironment();
  std::erase_if(environment, [](const std::string& v) { return v.starts_with("HOME="); });
  environment.push_back("HOME=" + folder.Path().string());
  environment.push_back("XDG_CONFIG_HOME=" + (folder.Path() / "config").string());
  environment.push_back("GDK_SCALE=3");
  ChildProcess game(QV_GAME_PROGRAM, {}, x.Environment(environment));

  // Before the window shows, the game reads the work area to choose its scale: the one the
  // desktop asks for, as the whole screen has room for it.
  if (!x.WaitForGameSize(1080, 1188, 30s)) {
    const std::optional<int> exit = game.WaitForExit(1s);
    FAIL() << "no window at scale 3; the game "
           << (exit ? "ended with exit code " + std::to_string(*exit) : "was killed or still runs")
           << "; it wrote:\n"
           << game.Errors();
  }
  ASSERT_TRUE(x.TypeIntoGame({"Right", "Down"})) << "it wrote:\n" << game.Errors();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(30s), 0) << "it wrote:\n" << game.Errors();
}

const std::vector<long> kOneWorkArea{0, 0, 1920, 1200};

INSTANTIATE_TEST_SUITE_P(
    Properties, RootPropertyTest,
    ::testing::Values(
        RootPropertyCase{"CurrentDesktopMinusOneWithoutWorkArea", {{"_NET_CURRENT_DESKTOP", {-1}}}},
        RootPropertyCase{"CurrentDesktopMinusOne",
                         {{"_NET_CURRENT_DESKTOP", {-1}}, {"_NET_WORKAREA", kOneWorkArea}}},
        RootPropertyCase{"CurrentDesktopPastTheWorkAreas",
                         {{"_NET_CURRENT_DESKTOP", {5}}, {"_NET_WORKAREA", kOneWorkArea}}},
        RootPropertyCase{"ShortWorkArea",
                         {{"_NET_CURRENT_DESKTOP", {0}}, {"_NET_WORKAREA", {0, 0, 1920}}}},
        RootPropertyCase{"WorkAreaOfNoSize",
                         {{"_NET_CURRENT_DESKTOP", {0}}, {"_NET_WORKAREA", {0, 0, 0, 0}}}},
        RootPropertyCase{"WorkAreaOfNegativeSize",
                         {{"_NET_CURRENT_DESKTOP", {0}}, {"_NET_WORKAREA", {0, 0, -1920, -1200}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
