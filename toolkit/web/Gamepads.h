// The browser's gamepads as a second keyboard (see Gamepads.cpp).
#pragma once

#include <cstdint>

#include "toolkit/window/PadKeys.h"
#include "toolkit/window/WindowSystem.h"

class PageGamepads {
 public:
  // Listens for pads being connected and disconnected; a browser with no gamepads is left alone.
  // The page's listeners hold on to it until the page is closed, so it lives as long as the
  // page's window system, which is the page's own.
  explicit PageGamepads(TWindowEvents& events);
  PageGamepads(const PageGamepads&) = delete;
  PageGamepads& operator=(const PageGamepads&) = delete;

  // From the page's script, for the pads of the standard layout, as each animation frame
  // finds them changed. A button, by its number in the standard layout, went down or up.
  void ButtonChanged(TPadId pad, int standardButton, bool down);
  // The left stick stands at (x, y), each from -32767 to 32767.
  void StickMoved(TPadId pad, int x, int y);
  // After the frame's changes: the held directions whose repeat has come.
  void Repeat();
  void Disconnected(TPadId pad);

 private:
  void PressKey(std::uint16_t key);

  TWindowEvents& events_;  // the application the page's window system reports to
  TPadKeys padKeys_;
};
