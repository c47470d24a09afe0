// A colour's place in a true-colour display's pixel, from the display's mask for it: narrower
// colours keep the top bits, wider ones repeat them so white stays white, and masks that describe
// no usable display are refused with the toolkit's error.
#include "toolkit/sdl/ColorField.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "toolkit/draw/Exception.h"

namespace {

struct FieldCase {
  const char* name;
  unsigned long mask;
  int shift;
  int bits;
  unsigned long white;  // 0xFF placed
  unsigned long mid;    // 0x96 (1001 0110) placed
};

std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
  return out << c.name;
}

class ColorFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ColorFieldTest, PlacesAnEightBitValue) {
  const FieldCase& c = GetParam();
  const TColorField field(c.mask, "red");
  EXPECT_EQ(field.Shift(), c.shift);
  EXPECT_EQ(field.Bits(), c.bits);
  EXPECT_EQ(field.Place(0xFF), c.white);
  EXPECT_EQ(field.Place(0x96), c.mid);
  EXPECT_EQ(field.Place(0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Visuals, ColorFieldTest,
    ::testing::Values(FieldCase{"TrueColorRed", 0xFF0000, 16, 8, 0xFF0000, 0x960000},
                      FieldCase{"RGB565Green", 0x07E0, 5, 6, 0x07E0, 0x25 << 5},
                      FieldCase{"RGB332Blue", 0x03, 0, 2, 0x03, 0x02},
                      FieldCase{"TenBitsRed", 0x3FF00000, 20, 10, 0x3FF00000, 0x25Aul << 20},
                      FieldCase{"SixteenBits", 0xFFFF0000, 16, 16, 0xFFFF0000, 0x9696ul << 16},
                      FieldCase{"OneBit", 0x80, 7, 1, 0x80, 0x80}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  unsigned long mask;
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
  return out << c.name;
}

class RefusedColorFieldTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedColorFieldTest, IsRefusedWithTheReason) {
  try {
    TColorField field(GetParam().mask, "green");
    ADD_FAILURE() << "a field was made of mask " << std::hex << GetParam().mask;
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Visuals, RefusedColorFieldTest,
    ::testing::Values(
        RefusedCase{"Empty", 0, "Cannot draw on this display: its green has no bits"},
        RefusedCase{"SeventeenBits", 0x1FFFF00,
                    "Cannot draw on this display: its green has 17 bits (at most 16 are shown)"},
        RefusedCase{"AllBits", ~0ul,
                    "Cannot draw on this display: its green has 64 bits (at most 16 are shown)"},
        RefusedCase{"BrokenUp", 0xF0F0,
                    "Cannot draw on this display: its green bits are not side by side"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
