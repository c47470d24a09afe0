// The controls drawn on the page for a touch screen: a direction pad and the Enter, Z, X and
// Backspace keys (see TScreenControls.cpp).
#pragma once

#include "toolkit/web/PagePadKeys.h"
#include "toolkit/window/PadKeys.h"
#include "toolkit/window/WindowSystem.h"

class TScreenControls {
 public:
  // Listens to touches and mouse presses on the page's control buttons; raises Exception when
  // the page lacks one, listening to nothing then. The page's listeners hold on to it until it
  // is destroyed, which takes them away.
  explicit TScreenControls(TWindowEvents& events);
  ~TScreenControls();
  TScreenControls(const TScreenControls&) = delete;
  TScreenControls& operator=(const TScreenControls&) = delete;

  // From the page's script: a button went down (the first finger or the mouse on it) or came up
  // (the last finger off it or gone from it, the mouse button up, or the page put away).
  void Changed(TPadButton button, bool down);

 private:
  TPagePadKeys keys_;
};
