// The browser's gamepads as a second keyboard, by the same rules as the desktop's (TPadKeys): the
// D-pad and left stick are the arrows, the south button and Start are Enter, east is X and north
// is Z. Only pads with the browser's standard layout are used, since only there do the button
// numbers say where a button is. A browser tells when a pad comes and goes but not when a button
// moves, so the pads are read once an animation frame, and only while one is connected: with none
// the page asks for no frames at all.
#include "toolkit/web/Gamepads.h"

#include <emscripten/emscripten.h>

// clang-format off
// Each pad's last reading is kept here, and only what changed is handed on: a button by its number
// in the standard layout, the stick as two axes from -32767 to 32767.
EM_JS(void, qv_listen_to_gamepads, (void* gamepads), {
  if (!navigator.getGamepads)
    return;
  const pads = new Map();  // the connected pads of the standard layout: index to last reading
  let polling = false;
  const reading = pad => [
    pad.buttons.reduce((bits, b, i) => b.pressed ? bits | 1 << i : bits, 0),
    Math.round((pad.axes[0] || 0) * 32767), Math.round((pad.axes[1] || 0) * 32767)];
  const frame = () => {
    polling = pads.size > 0;
    if (!polling)
      return;
    const all = navigator.getGamepads();
    pads.forEach((last, index) => {
      if (!all[index])
        return;
      const now = reading(all[index]);
      for (let changed = now[0] ^ last[0], i = 0; changed; changed >>>= 1, ++i)
        if (changed & 1)
          _qv_gamepad_button(gamepads, index, i, now[0] >>> i & 1);
      if (now[1] !== last[1] || now[2] !== last[2])
        _qv_gamepad_stick(gamepads, index, now[1], now[2]);
      pads.set(index, now);
    });
    _qv_gamepad_repeat(gamepads);
    requestAnimationFrame(frame);
  };
  // What a pad holds as it arrives is where it starts from, not a press.
  window.addEventListener("gamepadconnected", e => {
    if (e.gamepad.mapping !== "standard")
      return;
    pads.set(e.gamepad.index, reading(e.gamepad));
    if (!polling) {
      polling = true;
      requestAnimationFrame(frame);
    }
  });
  window.addEventListener("gamepaddisconnected", e => {
    if (pads.delete(e.gamepad.index))
      _qv_gamepad_disconnected(gamepads, e.gamepad.index);
  });
});
// clang-format on

extern "C" {
EMSCRIPTEN_KEEPALIVE void qv_gamepad_button(PageGamepads* gamepads, int pad, int button, int down) {
  gamepads->ButtonChanged(pad, button, down != 0);
}
EMSCRIPTEN_KEEPALIVE void qv_gamepad_stick(PageGamepads* gamepads, int pad, int x, int y) {
  gamepads->StickMoved(pad, x, y);
}
EMSCRIPTEN_KEEPALIVE void qv_gamepad_repeat(PageGamepads* gamepads) {
  gamepads->Repeat();
}
EMSCRIPTEN_KEEPALIVE void qv_gamepad_disconnected(PageGamepads* gamepads, int pad) {
  gamepads->Disconnected(pad);
}
}

namespace {

// The standard layout's buttons the game uses, by their numbers.
struct StandardButton {
  int index;
  TPadButton button;
};
constexpr StandardButton kStandardButtons[] = {
    {0, TPadButton::South},     {1, TPadButton::East},       {3, TPadButton::North},
    {9, TPadButton::Start},     {12, TPadButton::DPadUp},    {13, TPadButton::DPadDown},
    {14, TPadButton::DPadLeft}, {15, TPadButton::DPadRight},
};

std::uint32_t Now() {
  return static_cast<std::uint32_t>(emscripten_get_now());
}

}  // namespace

PageGamepads::PageGamepads(TWindowEvents& events) : events_(events) {
  qv_listen_to_gamepads(this);
}

void PageGamepads::ButtonChanged(TPadId pad, int standardButton, bool down) {
  for (const StandardButton& b : kStandardButtons) {
    if (b.index != standardButton)
      continue;
    if (down)
      PressKey(padKeys_.ButtonDown(pad, b.button, Now()));
    else
      padKeys_.ButtonUp(pad, b.button);
  }
}

void PageGamepads::StickMoved(TPadId pad, int x, int y) {
  PressKey(padKeys_.StickMoved(pad, x, y, Now()));
}

void PageGamepads::Repeat() {
  for (const std::uint16_t key : padKeys_.RepeatsDue(Now())) PressKey(key);
}

void PageGamepads::Disconnected(TPadId pad) {
  padKeys_.Unplugged(pad);
}

void PageGamepads::PressKey(std::uint16_t key) {
  if (key == VK_NONE || !events_.Running())
    return;
  events_.PadKeyDown(key);
  events_.EventHandled();
}
