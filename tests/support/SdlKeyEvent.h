// A key-down as SDL's event queue carries it, for tests that push keys into the real event loop.
#pragma once

#include <SDL.h>

#include "toolkit/window/Form.h"

inline SDL_Event KeyDownEvent(const TForm& form, SDL_Keycode keycode, SDL_Scancode scancode,
                              Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = form.WindowID();
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = keycode;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  return event;
}
