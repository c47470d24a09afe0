#include "toolkit/sdl/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "toolkit/window/VirtualKeys.h"

namespace {

// The key a pad's button stands for; VK_NONE for the buttons that do nothing.
std::uint16_t KeyOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return VK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return VK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return VK_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return VK_DOWN;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START:
      return VK_RETURN;
    case SDL_CONTROLLER_BUTTON_B:
      return 'X';
    case SDL_CONTROLLER_BUTTON_Y:
      return 'Z';
    default:
      return VK_NONE;
  }
}

bool IsDirection(std::uint16_t key) {
  return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

}  // namespace

TGamepads::TGamepads(std::function<void(std::uint16_t)> press) : press_(std::move(press)) {}

TGamepads::~TGamepads() {
  Stop();
}

void TGamepads::Stop() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (started_)
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
  held_ = VK_NONE;
  heldBy_ = Source::None;
  stickDirection_ = VK_NONE;
}

void TGamepads::Start() {
  if (started_)
    return;
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

bool TGamepads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
        pads_.push_back(pad);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN: {
      const std::uint16_t key = KeyOfButton(event.cbutton.button);
      if (IsDirection(key))
        Hold(key, Source::DPad);
      else if (key != VK_NONE)
        press_(key);
      return true;
    }
    case SDL_CONTROLLERBUTTONUP:
      if (KeyOfButton(event.cbutton.button) == held_ && heldBy_ == Source::DPad)
        Let(Source::DPad);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      StickMoved(event);
      return true;
    default:
      return false;
  }
}

void TGamepads::StickMoved(const SDL_Event& event) {
  if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
      event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
    return;
  SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.caxis.which);
  if (pad == nullptr)
    return;
  const int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  const int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  // The axis it leans along most decides, once it leans beyond the dead zone.
  std::uint16_t direction = VK_NONE;
  if (std::max(std::abs(x), std::abs(y)) > kStickDeadZone)
    direction =
        std::abs(x) >= std::abs(y) ? (x < 0 ? VK_LEFT : VK_RIGHT) : (y < 0 ? VK_UP : VK_DOWN);
  if (direction == stickDirection_)
    return;
  stickDirection_ = direction;
  if (direction == VK_NONE)
    Let(Source::Stick);
  else
    Hold(direction, Source::Stick);
}

void TGamepads::Hold(std::uint16_t direction, Source source) {
  held_ = direction;
  heldBy_ = source;
  nextRepeat_ = SDL_GetTicks() + kRepeatDelayMs;
  press_(direction);
}

void TGamepads::Let(Source source) {
  if (heldBy_ != source)
    return;
  held_ = VK_NONE;
  heldBy_ = Source::None;
}

int TGamepads::MillisecondsToRepeat() const {
  if (held_ == VK_NONE)
    return -1;
  const auto left = static_cast<std::int32_t>(nextRepeat_ - SDL_GetTicks());
  return std::max(left, 0);
}

void TGamepads::RepeatIfDue() {
  if (held_ == VK_NONE || MillisecondsToRepeat() > 0)
    return;
  // From now rather than from when it was due: a slow frame never leaves a burst of repeats.
  nextRepeat_ = SDL_GetTicks() + kRepeatIntervalMs;
  press_(held_);
}

void TGamepads::Close(std::int32_t instance) {
  SDL_GameController* pad = SDL_GameControllerFromInstanceID(instance);
  const auto found = std::find(pads_.begin(), pads_.end(), pad);
  if (pad == nullptr || found == pads_.end())
    return;
  SDL_GameControllerClose(pad);
  pads_.erase(found);
  // A direction held on a pad that went away is let go.
  held_ = VK_NONE;
  heldBy_ = Source::None;
  stickDirection_ = VK_NONE;
}
