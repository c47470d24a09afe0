// Where one colour sits in a pixel of a true-colour display, described by a mask of its bits (as
// an X visual describes each of red, green and blue), and how an 8-bit colour value is put there.
#pragma once

// Colours of up to 16 bits are shown (10 bits a colour is the deepest display in use); a wider,
// an empty or a broken-up mask describes no display this game can draw on.
constexpr int kWidestColorField = 16;

class TColorField {
 public:
  TColorField() = default;
  // Raises Exception, naming `colorName`, for a mask that is empty, wider than
  // kWidestColorField bits or not one run of bits.
  TColorField(unsigned long mask, const char* colorName);

  // An 8-bit colour value as the field holds it: the top bits when the field is narrower, the
  // bits repeated when it is wider (10 bits a colour), so that white stays white.
  unsigned long Place(unsigned value) const;

  int Shift() const { return shift_; }
  int Bits() const { return bits_; }

 private:
  int shift_ = 0;
  int bits_ = 0;
};
