// Browser key events to the desktop's virtual-key codes. A page reports a key-down with
// KeyboardEvent.code (the key's place on a US keyboard) and KeyboardEvent.key (what the layout,
// Shift and Num Lock make of it); both are read so that every key gives the code the desktop
// would: letters follow the layout's letter, the digit row goes by position, the keypad follows
// Num Lock, and other keys go by their name or symbol, or by position where the layout gives none.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/window/VirtualKeys.h"

std::uint16_t VirtualKeyFromDom(std::string_view code, std::string_view key);

TShiftState ShiftStateFromDom(bool shiftKey, bool altKey, bool ctrlKey);

// Whether the browser keeps its own meaning of the key as well: combinations with Ctrl, Alt or
// the system key (the browser's shortcuts), the function keys, Tab and Escape, and keys with no
// code. Every other key is the game's alone, so arrows, Space and the page keys never scroll.
bool LeftToBrowser(std::uint16_t virtualKey, TShiftState shift, bool metaKey);
