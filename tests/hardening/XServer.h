// The real program in a real X window, for what SDL's offscreen driver cannot show: an X server
// of the test's own (Xvfb, on a display number it picks itself, stopped with the object), and
// xdotool to type into the game's window and to measure it.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/hardening/ChildProcess.h"

class XServer {
 public:
  // Starts Xvfb with one screen of `screen` ("1920x1200x24"); raises std::runtime_error, naming
  // the Debian package, when it cannot.
  explicit XServer(const std::string& screen);
  // Stops the server.
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // `environment` with DISPLAY naming this server (and, under LeakSanitizer, libdbus's one
  // allocation for the life of the process, made by SDL's X11 start-up, passed over silently).
  std::vector<std::string> Environment(std::vector<std::string> environment) const;
  // Waits until the game's window is on the screen; false when it is not within 30 s.
  bool WaitForGame() const;
  // Types `keys` (xdotool's names: "ctrl+plus") into the game's window once it is on the screen;
  // false when no window appears.
  bool TypeIntoGame(const std::vector<std::string>& keys) const;
  // Waits until the game's window is `width` x `height`; false when it is not within `limit`.
  bool WaitForGameSize(int width, int height, std::chrono::milliseconds limit) const;

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;  // ":N"
};
