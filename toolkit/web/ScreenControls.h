// The controls drawn on the page for a touch screen: a direction pad and the Enter, Z and X keys
// (see ScreenControls.cpp).
#pragma once

#include "toolkit/window/PadKeys.h"
#include "toolkit/window/WindowSystem.h"

class ScreenControls {
 public:
  // Listens to touches and mouse presses on the page's control buttons; raises Exception when
  // the page lacks one. The page's listeners hold on to it until the page is closed, so it lives
  // as long as the page's window system, which is the page's own.
  explicit ScreenControls(TWindowEvents& events);
  ~ScreenControls();
  ScreenControls(const ScreenControls&) = delete;
  ScreenControls& operator=(const ScreenControls&) = delete;

  // From the page's script: a button went down (the first finger or the mouse on it) or came up
  // (the last one off it).
  void Changed(TPadButton button, bool down);
  // From the timer: a held direction's repeat is due.
  void RepeatDue();

 private:
  void PressKey(std::uint16_t key);
  void ScheduleRepeat();

  TWindowEvents& events_;  // the application the page's window system reports to
  TPadKeys holds_;
  long repeatTimer_ = 0;  // the pending repeat's timeout, 0 when none
};
