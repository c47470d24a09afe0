// SDL key-downs as the game's virtual keys (VirtualKeys.h).
#pragma once

#include <cstdint>

#include "toolkit/window/VirtualKeys.h"

// The virtual-key code of an SDL key-down (its SDL_Keycode, SDL_Scancode and SDL_Keymod), taken
// as plain integers so that this header stays free of SDL. Letters follow the layout's symbol,
// upper case whatever Shift and Caps Lock say, or the key's position where the layout gives no
// Latin letter; the digit row gives digits by position; the keypad follows Num Lock.
std::uint16_t VirtualKeyFromSdl(std::int32_t keycode, std::int32_t scancode, std::uint16_t mod);

// The modifier set of an SDL_Keymod.
TShiftState ShiftStateFromSdl(std::uint16_t mod);
