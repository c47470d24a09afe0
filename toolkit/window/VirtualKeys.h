// Keys as the game sees them: the classic desktop virtual-key codes, and the set of modifier keys
// held with a key. The window layer turns every key-down of the window system into one of these.
#pragma once

#include <cstdint>
#include <initializer_list>

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A' 65 ... 'Z' 90,
// '0' 48 ... '9' 57); a key with no code of its own gives VK_NONE.
enum : std::uint16_t {
  VK_NONE = 0,
  VK_BACK = 8,
  VK_TAB = 9,
  VK_CLEAR = 12,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,  // Alt
  VK_PAUSE = 19,
  VK_CAPITAL = 20,  // Caps Lock
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,  // Page Up
  VK_NEXT = 34,   // Page Down
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_SNAPSHOT = 44,  // Print Screen
  VK_INSERT = 45,
  VK_DELETE = 46,
  VK_LWIN = 91,
  VK_RWIN = 92,
  VK_APPS = 93,  // the context-menu key
  VK_NUMPAD0 = 96,
  VK_MULTIPLY = 106,
  VK_ADD = 107,
  VK_SUBTRACT = 109,
  VK_DECIMAL = 110,
  VK_DIVIDE = 111,
  VK_F1 = 112,
  VK_F4 = 115,
  VK_F11 = 122,
  VK_F12 = 123,
  VK_F24 = 135,
  VK_NUMLOCK = 144,
  VK_SCROLL = 145,
  VK_OEM_1 = 186,  // ;
  VK_OEM_PLUS = 187,
  VK_OEM_COMMA = 188,
  VK_OEM_MINUS = 189,
  VK_OEM_PERIOD = 190,
  VK_OEM_2 = 191,    // /
  VK_OEM_3 = 192,    // `
  VK_OEM_4 = 219,    // [
  VK_OEM_5 = 220,    // backslash
  VK_OEM_6 = 221,    // ]
  VK_OEM_7 = 222,    // '
  VK_OEM_102 = 226,  // the extra key beside left Shift on ISO keyboards
};

// The modifier keys held down when a key went down.
enum TShiftKey : std::uint8_t { ssShift, ssAlt, ssCtrl };

class TShiftState {
 public:
  constexpr TShiftState() = default;
  constexpr TShiftState(std::initializer_list<TShiftKey> keys) {
    for (TShiftKey key : keys) bits_ |= Bit(key);
  }

  constexpr bool Contains(TShiftKey key) const { return (bits_ & Bit(key)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TShiftState& Include(TShiftKey key) {
    bits_ |= Bit(key);
    return *this;
  }
  constexpr bool operator==(const TShiftState&) const = default;

 private:
  static constexpr std::uint8_t Bit(TShiftKey key) { return static_cast<std::uint8_t>(1u << key); }
  std::uint8_t bits_ = 0;
};
