// The controls drawn on the page for a touch screen (a mouse works them too): a direction pad and
// the Enter, Z and X keys. Each press is a key-down of the page's window, as a key of the keyboard
// is. The controls hold and repeat as a gamepad does, by the same rules: a held direction repeats
// after TPadKeys::kRepeatDelayMs, then every kRepeatIntervalMs, until it is let go.
#include "toolkit/web/ScreenControls.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>

#include "toolkit/draw/Exception.h"
#include "toolkit/web/CanvasWindow.h"

namespace {

// The controls are one pad of their own.
constexpr TPadId kScreenPad = 0;

std::uint32_t Now() {
  return static_cast<std::uint32_t>(emscripten_get_now());
}

// The touches on the button: those still on it, or on it before this event.
int TouchesOnButton(const EmscriptenTouchEvent& event, bool countChanged) {
  const auto* end = event.touches + event.numTouches;
  return static_cast<int>(std::count_if(event.touches, end, [&](const EmscriptenTouchPoint& t) {
    return t.onTarget && (countChanged || !t.isChanged);
  }));
}

}  // namespace

ScreenControls::ScreenControls(TWindowEvents& events)
    : events_(events),
      buttons_{{{"#key-left", TPadButton::DPadLeft, this},
                {"#key-up", TPadButton::DPadUp, this},
                {"#key-right", TPadButton::DPadRight, this},
                {"#key-down", TPadButton::DPadDown, this},
                {"#key-enter", TPadButton::South, this},
                {"#key-z", TPadButton::North, this},
                {"#key-x", TPadButton::East, this}}} {
  for (Button& button : buttons_) {
    // True from a touch's handlers keeps the browser from scrolling, zooming or clicking too.
    const bool listening =
        emscripten_set_touchstart_callback(button.selector, &button, false, TouchStarted) ==
            EMSCRIPTEN_RESULT_SUCCESS &&
        emscripten_set_touchend_callback(button.selector, &button, false, TouchEnded) ==
            EMSCRIPTEN_RESULT_SUCCESS &&
        emscripten_set_touchcancel_callback(button.selector, &button, false, TouchEnded) ==
            EMSCRIPTEN_RESULT_SUCCESS &&
        emscripten_set_mousedown_callback(button.selector, &button, false, MousePressed) ==
            EMSCRIPTEN_RESULT_SUCCESS;
    if (!listening)
      throw Exception(std::string("The page has no control ") + button.selector);
  }
  // The mouse may come up anywhere, off the button it went down on.
  if (emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, MouseReleased) !=
      EMSCRIPTEN_RESULT_SUCCESS)
    throw Exception("Cannot listen to the page's mouse");
}

ScreenControls::~ScreenControls() {
  if (repeatTimer_ != 0)
    emscripten_clear_timeout(repeatTimer_);
}

EM_BOOL ScreenControls::TouchStarted(int, const EmscriptenTouchEvent* event, void* data) {
  const auto& button = *static_cast<const Button*>(data);
  // A second finger on a button already held presses nothing more.
  if (TouchesOnButton(*event, false) == 0)
    button.controls->Press(button.padButton);
  return true;
}

EM_BOOL ScreenControls::TouchEnded(int, const EmscriptenTouchEvent* event, void* data) {
  const auto& button = *static_cast<const Button*>(data);
  if (TouchesOnButton(*event, true) == 0)
    button.controls->Release(button.padButton);
  return true;
}

EM_BOOL ScreenControls::MousePressed(int, const EmscriptenMouseEvent* event, void* data) {
  const auto& button = *static_cast<const Button*>(data);
  if (event->button != 0)
    return false;
  button.controls->mouseHeld_ = &button;
  button.controls->Press(button.padButton);
  // True keeps the focus where it is.
  return true;
}

EM_BOOL ScreenControls::MouseReleased(int, const EmscriptenMouseEvent* event, void* data) {
  auto& controls = *static_cast<ScreenControls*>(data);
  if (event->button == 0 && controls.mouseHeld_) {
    controls.Release(controls.mouseHeld_->padButton);
    controls.mouseHeld_ = nullptr;
  }
  return false;
}

void ScreenControls::RepeatDue(void* data) {
  auto& controls = *static_cast<ScreenControls*>(data);
  controls.repeatTimer_ = 0;
  for (const std::uint16_t key : controls.holds_.RepeatsDue(Now())) controls.PressKey(key);
  controls.ScheduleRepeat();
}

void ScreenControls::Press(TPadButton button) {
  const std::uint16_t key = holds_.ButtonDown(kScreenPad, button, Now());
  PressKey(key);
  ScheduleRepeat();
}

void ScreenControls::Release(TPadButton button) {
  holds_.ButtonUp(kScreenPad, button);
  ScheduleRepeat();
}

void ScreenControls::PressKey(std::uint16_t key) {
  if (key == VK_NONE || !events_.Running())
    return;
  events_.KeyDown(CanvasWindow::kId, key, TShiftState{});
  events_.EventHandled();
}

void ScreenControls::ScheduleRepeat() {
  if (repeatTimer_ != 0)
    emscripten_clear_timeout(repeatTimer_);
  repeatTimer_ = 0;
  const int wait = holds_.MillisecondsToRepeat(Now());
  if (wait >= 0)
    repeatTimer_ = emscripten_set_timeout(RepeatDue, wait, this);
}
