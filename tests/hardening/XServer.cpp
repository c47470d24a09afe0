/*
 * Runs an Xvfb server as a child process and drives the game's window in it through xdotool. The
 * constructor reads the server's display number from its output into display_, and Environment
 * puts that into the variables of a program meant to connect here. The three window methods each
 * start xdotool with such an environment, find the window by its caption and turn the exit status
 * into a bool. The destructor ends the server, so programs using the display should be finished
 * before the object goes.
 */
#include "tests/hardening/XServer.h"

#include <signal.h>

#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The game's window, found by its caption.
constexpr const char* kGameCaption = "^Quilvane for WIN$";

}  // namespace

XServer::XServer(const std::string& screen) {
  // With -displayfd the server writes the display number it chose once it accepts connections.
  server_ = std::make_unique<ChildProcess>(
      QV_XVFB,
      std::vector<std::string>{"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp",
                               "-noreset"},
      PlainEnvironment());
  if (!server_->WaitForOutput("\n", 30s))
    throw std::runtime_error("Xvfb did not start (the Debian package xvfb has it); it wrote:\n" +
                             server_->Errors());
  // The first line of output holds only the number: "99\n" gives ":99".
  const std::string& output = server_->Output();
  display_.assign(1, ':').append(output, 0, output.find('\n'));
}

XServer::~XServer() {
  // Asked to end rather than killed, so that it removes its lock file and socket.
  server_->Signal(SIGTERM);
  server_->WaitForExit(10s);
}

std::vector<std::string> XServer::Environment(std::vector<std::string> environment) const {
  environment.push_back("DISPLAY=" + display_);
  const std::string suppressions =
      std::string("suppressions=") + QV_LSAN_SUPPRESSIONS + ":print_suppressions=0";
  bool found = false;
  // Sanitizer options are separated by colons, so the suppressions join a setting that is already
  // there: "LSAN_OPTIONS=verbosity=1" becomes "LSAN_OPTIONS=verbosity=1:suppressions=...". A
  // second LSAN_OPTIONS entry would compete with the first.
  for (std::string& variable : environment)
    if (variable.starts_with("LSAN_OPTIONS=")) {
      variable.append(":").append(suppressions);
      found = true;
    }
  if (!found)
    environment.push_back("LSAN_OPTIONS=" + suppressions);
  return environment;
}

bool XServer::WaitForGame() const {
  ChildProcess xdotool(QV_XDOTOOL, {"search", "--sync", "--onlyvisible", "--name", kGameCaption},
                       Environment(PlainEnvironment()));
  return xdotool.WaitForExit(30s) == 0;
}

bool XServer::TypeIntoGame(const std::vector<std::string>& keys) const {
  // xdotool chains its commands: the window that search finds is the one key types into, with 50
  // ms between keystrokes.
  std::vector<std::string> arguments{"search",     "--sync", "--onlyvisible", "--name",
                                     kGameCaption, "key",    "--delay",       "50"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  ChildProcess xdotool(QV_XDOTOOL, arguments, Environment(PlainEnvironment()));
  return xdotool.WaitForExit(30s) == 0;
}

bool XServer::WaitForGameSize(int width, int height, std::chrono::milliseconds limit) const {
  // The line break ends the number, so a wait for 800x60 does not accept 800x600.
  const std::string wanted =
      "Geometry: " + std::to_string(width) + "x" + std::to_string(height) + "\n";
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    // Without --sync the search returns at once when there is no window, and the loop tries again
    // after 100 ms.
    ChildProcess xdotool(QV_XDOTOOL,
                         {"search", "--onlyvisible", "--name", kGameCaption, "getwindowgeometry"},
                         Environment(PlainEnvironment()));
    if (xdotool.WaitForExit(30s) == 0 && xdotool.Output().find(wanted) != std::string::npos)
      return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}
