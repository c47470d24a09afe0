/*
 * Turns virtual keys into SDL key-downs for the form's window and queues them, with the quit
 * request, through one checked push, so the event loop meets them in the order of the calls. A
 * recording file is read whole and parsed into a list of key codes, with nothing queued.
 */
#include "tests/hardening/GameDriving.h"

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <string>

#include "flow/Replay.h"
#include "tests/support/SdlKeyEvent.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/window/VirtualKeys.h"

void UseOffscreenDriver() {
  // SDL reads this hint when its video subsystem starts, so the call must come before the
  // application is initialized.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
}

namespace {

void Push(SDL_Event& event) {
  // SDL_PushEvent gives 0 when an event filter drops the event and a negative number on failure,
  // such as a full queue; only 1 means it was queued.
  if (SDL_PushEvent(&event) != 1)
    throw Exception(std::string("SDL refused an event: ") + SDL_GetError());
}

}  // namespace

void PushKeyDown(const TForm& form, std::uint16_t virtualKey, bool repeat) {
  SDL_Keycode keycode;
  SDL_Scancode scancode;
  switch (virtualKey) {
    case VK_RETURN:
      keycode = SDLK_RETURN, scancode = SDL_SCANCODE_RETURN;
      break;
    case VK_LEFT:
      keycode = SDLK_LEFT, scancode = SDL_SCANCODE_LEFT;
      break;
    case VK_UP:
      keycode = SDLK_UP, scancode = SDL_SCANCODE_UP;
      break;
    case VK_RIGHT:
      keycode = SDLK_RIGHT, scancode = SDL_SCANCODE_RIGHT;
      break;
    case VK_DOWN:
      keycode = SDLK_DOWN, scancode = SDL_SCANCODE_DOWN;
      break;
    case 'Z':
      keycode = SDLK_z, scancode = SDL_SCANCODE_Z;
      break;
    case 'X':
      keycode = SDLK_x, scancode = SDL_SCANCODE_X;
      break;
    default:
      throw Exception("No key-down for virtual key " + std::to_string(virtualKey));
  }
  SDL_Event event = KeyDownEvent(form, keycode, scancode, KMOD_NONE, repeat);
  Push(event);
}

void PushKeys(const TForm& form, const std::vector<std::uint16_t>& virtualKeys) {
  // If one key raises, those before it stay queued.
  for (std::uint16_t key : virtualKeys) PushKeyDown(form, key);
}

void PushQuitRequest() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  Push(event);
}

std::vector<std::uint16_t> RecordedKeysFromTitle(const std::string& path) {
  std::ifstream in(path);
  if (!in)
    throw Exception("Cannot read the recording " + path);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto recording = ParseRecording(text.str(), &error);
  if (!recording)
    throw Exception(path + ": " + error);
  return KeysFromTitle(*recording);
}
