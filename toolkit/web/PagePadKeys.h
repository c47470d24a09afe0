// Pad buttons and sticks made keys on the page, held directions repeating on a timer (see
// TPagePadKeys.cpp).
#pragma once

#include <cstdint>

#include "toolkit/window/PadKeys.h"
#include "toolkit/window/WindowSystem.h"

class TPagePadKeys {
 public:
  // Where the keys go: to the canvas's form as key-downs, as the keyboard's do (the on-screen
  // controls), or to the main form as a gamepad's keys.
  enum class Target { CanvasForm, MainForm };

  TPagePadKeys(TWindowEvents& events, Target target) : events_(events), target_(target) {}
  // A repeat still pending is called off.
  ~TPagePadKeys();
  TPagePadKeys(const TPagePadKeys&) = delete;
  TPagePadKeys& operator=(const TPagePadKeys&) = delete;

  // As in TPadKeys, timed by the page's clock; the key, if any, is pressed at once.
  void ButtonDown(TPadId pad, TPadButton button);
  void ButtonUp(TPadId pad, TPadButton button);
  void StickMoved(TPadId pad, int x, int y);
  void Unplugged(TPadId pad);

  // From the timer: the held directions' repeats are due.
  void RepeatDue();

 private:
  void Press(std::uint16_t key);
  void ScheduleRepeat();

  TWindowEvents& events_;  // the application the page's window system reports to
  Target target_;
  TPadKeys keys_;
  long repeatTimer_ = 0;  // the pending repeat's timeout, 0 when none
};
