// The browser's gamepads as a second keyboard, by the same rules as the desktop's (TPadKeys): the
// D-pad and left stick are the arrows, the south button and Start are Enter, east is X and north
// is Z. Only pads with the browser's standard layout are used, since only there do the button
// numbers say where a button is. A browser tells when a pad comes and goes but not when a button
// moves, so the pads are read once an animation frame, and only while one is connected.
#include "toolkit/web/Gamepads.h"

#include <emscripten/emscripten.h>

#include <cstring>

namespace {

// The standard layout's button numbers.
struct StandardButton {
  int index;
  TPadButton button;
};
constexpr StandardButton kStandardButtons[] = {
    {0, TPadButton::South},     {1, TPadButton::East},       {3, TPadButton::North},
    {9, TPadButton::Start},     {12, TPadButton::DPadUp},    {13, TPadButton::DPadDown},
    {14, TPadButton::DPadLeft}, {15, TPadButton::DPadRight},
};

// The browser's stick axes run from -1 to 1; TPadKeys counts to 32767.
int StickPosition(const EmscriptenGamepadEvent& state, int axis) {
  if (axis >= state.numAxes)
    return 0;
  return static_cast<int>(state.axis[axis] * 32767);
}

bool IsPressed(const EmscriptenGamepadEvent& state, int index) {
  return index < state.numButtons && state.digitalButton[index];
}

std::uint32_t Now() {
  return static_cast<std::uint32_t>(emscripten_get_now());
}

}  // namespace

PageGamepads::PageGamepads(TWindowEvents& events) : events_(events) {
  // A browser without the Gamepad API answers NOT_SUPPORTED: the game simply has no pads there.
  emscripten_set_gamepadconnected_callback(this, false, Connected);
  emscripten_set_gamepaddisconnected_callback(this, false, Disconnected);
}

EM_BOOL PageGamepads::Connected(int, const EmscriptenGamepadEvent* event, void* data) {
  auto& gamepads = *static_cast<PageGamepads*>(data);
  if (std::strcmp(event->mapping, "standard") != 0)
    return false;
  // What the pad holds as it arrives is where it starts from, not a press.
  Reading& reading = gamepads.pads_[event->index];
  for (const StandardButton& b : kStandardButtons)
    reading.pressed[b.index] = IsPressed(*event, b.index);
  if (!gamepads.polling_) {
    gamepads.polling_ = true;
    emscripten_request_animation_frame_loop(Frame, &gamepads);
  }
  return false;
}

EM_BOOL PageGamepads::Disconnected(int, const EmscriptenGamepadEvent* event, void* data) {
  auto& gamepads = *static_cast<PageGamepads*>(data);
  gamepads.padKeys_.Unplugged(event->index);
  gamepads.pads_.erase(event->index);
  return false;
}

// Returns whether to go on: the loop ends with the last pad.
EM_BOOL PageGamepads::Frame(double, void* data) {
  auto& gamepads = *static_cast<PageGamepads*>(data);
  if (gamepads.pads_.empty() || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
    gamepads.polling_ = false;
    return false;
  }
  const std::uint32_t now = Now();
  for (auto& [pad, reading] : gamepads.pads_) {
    EmscriptenGamepadEvent state;
    if (emscripten_get_gamepad_status(pad, &state) == EMSCRIPTEN_RESULT_SUCCESS)
      gamepads.Read(pad, state, reading, now);
  }
  for (const std::uint16_t key : gamepads.padKeys_.RepeatsDue(now)) gamepads.PressKey(key);
  return true;
}

void PageGamepads::Read(TPadId pad, const EmscriptenGamepadEvent& state, Reading& last,
                        std::uint32_t now) {
  for (const StandardButton& b : kStandardButtons) {
    const bool pressed = IsPressed(state, b.index);
    if (pressed == last.pressed[b.index])
      continue;
    last.pressed[b.index] = pressed;
    if (pressed)
      PressKey(padKeys_.ButtonDown(pad, b.button, now));
    else
      padKeys_.ButtonUp(pad, b.button);
  }
  const int x = StickPosition(state, 0);
  const int y = StickPosition(state, 1);
  if (x != last.stickX || y != last.stickY) {
    last.stickX = x;
    last.stickY = y;
    PressKey(padKeys_.StickMoved(pad, x, y, now));
  }
}

void PageGamepads::PressKey(std::uint16_t key) {
  if (key == VK_NONE || !events_.Running())
    return;
  events_.PadKeyDown(key);
  events_.EventHandled();
}
