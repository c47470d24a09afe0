// The browser's gamepads as a second keyboard, by the same rules as the desktop's (TPadKeys): the
// D-pad and left stick are the arrows, the south button and Start are Enter, east is X and north
// is Z. Only pads with the browser's standard layout are used, since only there do the button
// numbers say where a button is. A browser tells when a pad comes and goes but not when a button
// moves, so the pads are read once an animation frame, and only while one is connected: with none
// the page asks for no frames at all.
#include "toolkit/web/Gamepads.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, qv_listen_to_gamepads, (void* gamepads), {
  if (!navigator.getGamepads)
    return;
  const pads = new Set();  // the indices of the connected pads of the standard layout
  let polling = false;
  const pressedButtons = pad => pad.buttons.reduce((bits, b, i) => b.pressed ? bits | 1 << i : bits, 0);
  const axis = (pad, i) => Math.round((pad.axes[i] || 0) * 32767);
  const frame = () => {
    polling = pads.size > 0;
    if (!polling)
      return;
    const all = navigator.getGamepads();
    for (const index of pads) {
      const pad = all[index];
      if (pad)
        _qv_gamepad_read(gamepads, index, pressedButtons(pad), axis(pad, 0), axis(pad, 1));
    }
    _qv_gamepad_repeat(gamepads);
    requestAnimationFrame(frame);
  };
  window.addEventListener("gamepadconnected", e => {
    if (e.gamepad.mapping !== "standard")
      return;
    pads.add(e.gamepad.index);
    _qv_gamepad_connected(gamepads, e.gamepad.index, pressedButtons(e.gamepad));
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
EMSCRIPTEN_KEEPALIVE void qv_gamepad_connected(PageGamepads* gamepads, int pad, int pressed) {
  gamepads->Connected(pad, static_cast<std::uint32_t>(pressed));
}
EMSCRIPTEN_KEEPALIVE void qv_gamepad_read(PageGamepads* gamepads, int pad, int pressed, int x,
                                          int y) {
  gamepads->Read(pad, static_cast<std::uint32_t>(pressed), x, y);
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

void PageGamepads::Connected(TPadId pad, std::uint32_t pressed) {
  pads_[pad] = Reading{pressed, 0, 0};
}

void PageGamepads::Read(TPadId pad, std::uint32_t pressed, int stickX, int stickY) {
  Reading& last = pads_[pad];
  const std::uint32_t now = Now();
  for (const StandardButton& b : kStandardButtons) {
    const std::uint32_t bit = 1u << b.index;
    if ((pressed & bit) == (last.pressed & bit))
      continue;
    if (pressed & bit)
      PressKey(padKeys_.ButtonDown(pad, b.button, now));
    else
      padKeys_.ButtonUp(pad, b.button);
  }
  last.pressed = pressed;
  if (stickX != last.stickX || stickY != last.stickY) {
    last.stickX = stickX;
    last.stickY = stickY;
    PressKey(padKeys_.StickMoved(pad, stickX, stickY, now));
  }
}

void PageGamepads::Repeat() {
  for (const std::uint16_t key : padKeys_.RepeatsDue(Now())) PressKey(key);
}

void PageGamepads::Disconnected(TPadId pad) {
  padKeys_.Unplugged(pad);
  pads_.erase(pad);
}

void PageGamepads::PressKey(std::uint16_t key) {
  if (key == VK_NONE || !events_.Running())
    return;
  events_.PadKeyDown(key);
  events_.EventHandled();
}
