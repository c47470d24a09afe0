// The browser's gamepads as a second keyboard (see Gamepads.cpp).
#pragma once

#include <cstdint>

#include "toolkit/web/PagePadKeys.h"
#include "toolkit/window/PadKeys.h"
#include "toolkit/window/WindowSystem.h"

class TPageGamepads {
 public:
  // Listens for pads being connected and disconnected; a browser with no gamepads is left alone.
  // The page's listeners hold on to it until it is destroyed, which takes them away.
  explicit TPageGamepads(TWindowEvents& events);
  ~TPageGamepads();
  TPageGamepads(const TPageGamepads&) = delete;
  TPageGamepads& operator=(const TPageGamepads&) = delete;

  // From the page's script, for the pads of the standard layout, as each animation frame
  // finds them changed. A button, by its number in the standard layout, went down or up.
  void ButtonChanged(TPadId pad, int standardButton, bool down);
  // The left stick stands at (x, y), each from -32767 to 32767.
  void StickMoved(TPadId pad, int x, int y);
  // The pad went away, or is let go of: what it held is let go.
  void Disconnected(TPadId pad);

 private:
  TPagePadKeys padKeys_;
};
