// The controls drawn on the page for a touch screen: a direction pad and the Enter, Z and X keys
// (see ScreenControls.cpp).
#pragma once

#include <emscripten/html5.h>
#include <array>

#include "toolkit/window/PadKeys.h"
#include "toolkit/window/WindowSystem.h"

class ScreenControls {
 public:
  // Listens to touches and mouse presses on the page's control buttons; raises Exception when
  // the page has none.
  explicit ScreenControls(TWindowEvents& events);
  ~ScreenControls();
  ScreenControls(const ScreenControls&) = delete;
  ScreenControls& operator=(const ScreenControls&) = delete;

 private:
  // One button of the page, by its element's selector, and what it is on a pad.
  struct Button {
    const char* selector;
    TPadButton padButton;
    ScreenControls* controls;
  };

  static EM_BOOL TouchStarted(int, const EmscriptenTouchEvent* event, void* data);
  static EM_BOOL TouchEnded(int, const EmscriptenTouchEvent* event, void* data);
  static EM_BOOL MousePressed(int, const EmscriptenMouseEvent* event, void* data);
  static EM_BOOL MouseReleased(int, const EmscriptenMouseEvent* event, void* data);
  static void RepeatDue(void* data);

  void Press(TPadButton button);
  void Release(TPadButton button);
  void PressKey(std::uint16_t key);
  void ScheduleRepeat();

  TWindowEvents& events_;  // the application the page's window system reports to
  TPadKeys holds_;
  std::array<Button, 7> buttons_;
  const Button* mouseHeld_ = nullptr;  // the button the mouse went down on, until it comes up
  long repeatTimer_ = 0;               // the pending repeat's timeout, 0 when none
};
