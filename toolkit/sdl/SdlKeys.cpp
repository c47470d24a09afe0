// SDL key events to virtual-key codes.
#include "toolkit/sdl/SdlKeys.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint16_t Code(char c) {
  return static_cast<std::uint16_t>(c);
}

struct NamedKey {
  SDL_Keycode keycode;
  std::uint16_t virtualKey;
};

// Keys known by the layout's key symbol; letters, digits and the keypad digits are not here.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

struct PlacedKey {
  SDL_Scancode scancode;
  std::uint16_t virtualKey;
};

// The symbol keys by where they sit on a US keyboard.
constexpr PlacedKey kPlacedKeys[] = {
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
};

std::uint16_t ByKeySymbol(SDL_Keycode keycode) {
  const auto* found = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                   [&](const NamedKey& k) { return k.keycode == keycode; });
  if (found != std::end(kNamedKeys))
    return found->virtualKey;
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
    return static_cast<std::uint16_t>(VK_F1 + (keycode - SDLK_F1));
  if (keycode >= SDLK_F13 && keycode <= SDLK_F24)
    return static_cast<std::uint16_t>(VK_F12 + 1 + (keycode - SDLK_F13));
  return VK_NONE;
}

// A key by where it sits on a US keyboard, for layouts whose symbol there is no Latin character.
std::uint16_t ByPosition(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<std::uint16_t>(Code('A') + (scancode - SDL_SCANCODE_A));
  const auto* found = std::find_if(std::begin(kPlacedKeys), std::end(kPlacedKeys),
                                   [&](const PlacedKey& k) { return k.scancode == scancode; });
  return found != std::end(kPlacedKeys) ? found->virtualKey : std::uint16_t{VK_NONE};
}

// The keypad's digit and decimal keys type with Num Lock on and move the caret with it off.
std::uint16_t KeypadKey(SDL_Keycode keycode, bool numLock) {
  static constexpr std::uint16_t kMoves[10] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                               VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
  if (keycode == SDLK_KP_PERIOD)
    return numLock ? VK_DECIMAL : VK_DELETE;
  int digit = -1;
  if (keycode == SDLK_KP_0)
    digit = 0;
  if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
    digit = 1 + (keycode - SDLK_KP_1);
  if (digit < 0)
    return VK_NONE;
  return numLock ? static_cast<std::uint16_t>(VK_NUMPAD0 + digit) : kMoves[digit];
}

}  // namespace

std::uint16_t VirtualKeyFromSdl(std::int32_t keycode, std::int32_t scancode, std::uint16_t mod) {
  const auto position = static_cast<SDL_Scancode>(scancode);
  // SDL reports a letter key by its lower-case symbol whatever Shift or Caps Lock say.
  if (keycode >= SDLK_a && keycode <= SDLK_z)
    return static_cast<std::uint16_t>(Code('A') + (keycode - SDLK_a));
  // The digit row types digits on every common Latin layout, even where it shows other symbols
  // unshifted (AZERTY), so it goes by position.
  if (position >= SDL_SCANCODE_1 && position <= SDL_SCANCODE_9)
    return static_cast<std::uint16_t>(Code('1') + (position - SDL_SCANCODE_1));
  if (position == SDL_SCANCODE_0)
    return Code('0');
  if (const std::uint16_t key = KeypadKey(keycode, (mod & KMOD_NUM) != 0); key != VK_NONE)
    return key;
  if (const std::uint16_t key = ByKeySymbol(keycode); key != VK_NONE)
    return key;
  // A character the US layout does not have (Cyrillic, Greek, accented letters ...).
  const bool isCharacter = (keycode & SDLK_SCANCODE_MASK) == 0;
  if (isCharacter && keycode >= 0x80)
    return ByPosition(position);
  return VK_NONE;
}

TShiftState ShiftStateFromSdl(std::uint16_t mod) {
  TShiftState shift;
  if (mod & KMOD_SHIFT)
    shift.Include(ssShift);
  if (mod & KMOD_ALT)
    shift.Include(ssAlt);
  if (mod & KMOD_CTRL)
    shift.Include(ssCtrl);
  return shift;
}
