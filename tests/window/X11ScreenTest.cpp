// What the toolkit reads of the X screen, on an X server of the test's own (run under
// tools/xvfb-run-free): the work area is read from the server once and then kept until the
// window system takes its next event, which is when a change could have been heard of.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "toolkit/sdl/X11Screen.h"

// Last: Xlib defines names such as None as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

void PrintTo(const TRect& r, std::ostream* out) {
  *out << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}

namespace {

// Another client of the same server, as a window manager or a panel would be.
class OtherClient {
 public:
  OtherClient() : display_(XOpenDisplay(nullptr), XCloseDisplay) {}
  bool Connected() const { return display_ != nullptr; }
  void SetRootCardinals(const char* name, const std::vector<long>& values) {
    Display* d = display_.get();
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XSync(d, False);
  }
  void RemoveRootProperty(const char* name) {
    Display* d = display_.get();
    XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False));
    XSync(d, False);
  }

 private:
  std::unique_ptr<Display, int (*)(Display*)> display_;
};

class X11ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run this under tools/xvfb-run-free";
    ASSERT_TRUE(other.Connected());
    other.RemoveRootProperty("_NET_WORKAREA");
    other.RemoveRootProperty("_NET_CURRENT_DESKTOP");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("X11 screen test", 0, 0, 40, 30, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ForgetX11ScreenReading();
  }
  void TearDown() override {
    ForgetX11ScreenReading();
    if (window)
      SDL_DestroyWindow(window);
    SDL_Quit();
  }

  OtherClient other;
  SDL_Window* window = nullptr;
};

TEST_F(X11ScreenTest, TheWorkAreaIsReadOnceUntilTheReadingIsForgotten) {
  EXPECT_EQ(X11WorkArea(window), std::nullopt);  // no window manager has named one
  other.SetRootCardinals("_NET_WORKAREA", {0, 30, 1024, 738});
  other.SetRootCardinals("_NET_CURRENT_DESKTOP", {0});

  EXPECT_EQ(X11WorkArea(window), std::nullopt);
  ForgetX11ScreenReading();
  EXPECT_EQ(X11WorkArea(window), Rect(0, 30, 1024, 768));
}

TEST_F(X11ScreenTest, TheScreenIsTheRootWindowsSize) {
  EXPECT_EQ(X11ScreenArea(window), Rect(0, 0, 1024, 768));
}

}  // namespace
