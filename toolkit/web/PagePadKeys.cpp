// Pad buttons and sticks made keys on the page by the desktop's rules (TPadKeys), for the
// on-screen controls and the browser's gamepads alike. A held direction repeats on a timer set
// for the moment TPadKeys gives, by the page's millisecond clock: after kRepeatDelayMs, then every
// kRepeatIntervalMs, as on the desktop. (Counting animation frames instead would round each wait
// up to a whole frame: every 133 ms at 60 frames a second.)
#include "toolkit/web/PagePadKeys.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include "toolkit/web/CanvasWindow.h"

namespace {

std::uint32_t Now() {
  return static_cast<std::uint32_t>(emscripten_get_now());
}

void RepeatTimerDue(void* keys) {
  static_cast<TPagePadKeys*>(keys)->RepeatDue();
}

}  // namespace

TPagePadKeys::~TPagePadKeys() {
  if (repeatTimer_ != 0)
    emscripten_clear_timeout(repeatTimer_);
}

void TPagePadKeys::ButtonDown(TPadId pad, TPadButton button) {
  Press(keys_.ButtonDown(pad, button, Now()));
  ScheduleRepeat();
}

void TPagePadKeys::ButtonUp(TPadId pad, TPadButton button) {
  keys_.ButtonUp(pad, button);
  ScheduleRepeat();
}

void TPagePadKeys::StickMoved(TPadId pad, int x, int y) {
  Press(keys_.StickMoved(pad, x, y, Now()));
  ScheduleRepeat();
}

void TPagePadKeys::Unplugged(TPadId pad) {
  keys_.Unplugged(pad);
  ScheduleRepeat();
}

void TPagePadKeys::RepeatDue() {
  repeatTimer_ = 0;
  for (const std::uint16_t key : keys_.RepeatsDue(Now())) Press(key);
  ScheduleRepeat();
}

void TPagePadKeys::Press(std::uint16_t key) {
  if (key == VK_NONE || !events_.Running())
    return;
  if (target_ == Target::CanvasForm)
    events_.KeyDown(TCanvasWindow::kId, key, TShiftState{});
  else
    events_.PadKeyDown(key);
  events_.EventHandled();
}

void TPagePadKeys::ScheduleRepeat() {
  if (repeatTimer_ != 0)
    emscripten_clear_timeout(repeatTimer_);
  repeatTimer_ = 0;
  const int wait = keys_.MillisecondsToRepeat(Now());
  if (wait >= 0)
    repeatTimer_ = emscripten_set_timeout(RepeatTimerDue, wait, this);
}
