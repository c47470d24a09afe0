// The controls drawn on the page for a touch screen (a mouse works them too): a direction pad and
// the Enter, Z and X keys. Each press is a key-down of the page's window, as a key of the keyboard
// is. The controls hold and repeat as a gamepad does, by the same rules: a held direction repeats
// after TPadKeys::kRepeatDelayMs, then every kRepeatIntervalMs, until it is let go.
#include "toolkit/web/ScreenControls.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include "toolkit/draw/Exception.h"
#include "toolkit/web/CanvasWindow.h"

// clang-format off
// A touch or a mouse press on the button is the button going down, and keeps the browser from
// scrolling, zooming, selecting or moving the focus; it comes up with the last finger off it, or
// with the mouse button wherever the mouse is by then.
EM_JS(bool, qv_listen_to_control, (const char* id, int button, void* controls), {
  const element = document.getElementById(UTF8ToString(id));
  if (!element)
    return false;
  let touches = 0;
  let mouse = false;
  const change = down => {
    element.classList.toggle("pressed", down === 1);
    _qv_control_changed(controls, button, down);
  };
  element.addEventListener("touchstart", e => {
    e.preventDefault();
    if (touches === 0)
      change(1);
    touches = e.targetTouches.length;
  });
  const ended = e => {
    e.preventDefault();
    touches = e.targetTouches.length;
    if (touches === 0)
      change(0);
  };
  element.addEventListener("touchend", ended);
  element.addEventListener("touchcancel", ended);
  element.addEventListener("mousedown", e => {
    if (e.button !== 0)
      return;
    e.preventDefault();
    mouse = true;
    change(1);
  });
  window.addEventListener("mouseup", e => {
    if (e.button === 0 && mouse) {
      mouse = false;
      change(0);
    }
  });
  return true;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void qv_control_changed(ScreenControls* controls, int button,
                                                        int down) {
  controls->Changed(static_cast<TPadButton>(button), down != 0);
}

namespace {

// The controls are one pad of their own.
constexpr TPadId kScreenPad = 0;

struct Control {
  const char* id;  // the button's element
  TPadButton button;
};
constexpr Control kControls[] = {
    {"key-left", TPadButton::DPadLeft},   {"key-up", TPadButton::DPadUp},
    {"key-right", TPadButton::DPadRight}, {"key-down", TPadButton::DPadDown},
    {"key-enter", TPadButton::South},     {"key-z", TPadButton::North},
    {"key-x", TPadButton::East},
};

std::uint32_t Now() {
  return static_cast<std::uint32_t>(emscripten_get_now());
}

void RepeatTimerDue(void* controls) {
  static_cast<ScreenControls*>(controls)->RepeatDue();
}

}  // namespace

ScreenControls::ScreenControls(TWindowEvents& events) : events_(events) {
  for (const Control& control : kControls)
    if (!qv_listen_to_control(control.id, static_cast<int>(control.button), this))
      throw Exception("The page lacks its on-screen controls");
}

ScreenControls::~ScreenControls() {
  if (repeatTimer_ != 0)
    emscripten_clear_timeout(repeatTimer_);
}

void ScreenControls::Changed(TPadButton button, bool down) {
  if (down)
    PressKey(holds_.ButtonDown(kScreenPad, button, Now()));
  else
    holds_.ButtonUp(kScreenPad, button);
  ScheduleRepeat();
}

void ScreenControls::RepeatDue() {
  repeatTimer_ = 0;
  for (const std::uint16_t key : holds_.RepeatsDue(Now())) PressKey(key);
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
    repeatTimer_ = emscripten_set_timeout(RepeatTimerDue, wait, this);
}
