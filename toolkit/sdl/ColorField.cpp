/*
 * Checks that a colour mask is one run of at most kWidestColorField bits, keeps its position and
 * width, and uses them to fit 8-bit values into a pixel.
 */
#include "toolkit/sdl/ColorField.h"

#include <bit>
#include <limits>
#include <string>

#include "toolkit/draw/Exception.h"

namespace {

constexpr int kValueBits = 8;

std::string Refusal(const char* colorName, const std::string& why) {
  return std::string("Cannot draw on this display: its ") + colorName + " " + why;
}

}  // namespace

TColorField::TColorField(unsigned long mask, const char* colorName) {
  if (mask == 0)
    throw Exception(Refusal(colorName, "has no bits"));
  shift_ = std::countr_zero(mask);
  bits_ = std::popcount(mask);
  // Shifted down, a single run equals bits_ ones: 0xF800 gives shift 11, 5 bits and 0x1F.
  if ((mask >> shift_) != (~0ul >> (std::numeric_limits<unsigned long>::digits - bits_)))
    throw Exception(Refusal(colorName, "bits are not side by side"));
  if (bits_ > kWidestColorField)
    throw Exception(Refusal(colorName, "has " + std::to_string(bits_) + " bits (at most " +
                                           std::to_string(kWidestColorField) + " are shown)"));
}

unsigned long TColorField::Place(unsigned value) const {
  // For 10 bits, 255 becomes 1020 | 3 = 1023; for 5 bits, 255 >> 3 = 31.
  const unsigned long scaled =
      bits_ <= kValueBits ? value >> (kValueBits - bits_)
                          : (value << (bits_ - kValueBits)) | (value >> (2 * kValueBits - bits_));
  return scaled << shift_;
}
