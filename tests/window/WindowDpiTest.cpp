// A window's DPI gives the desktop's scale by the same rule as Xft.dpi; a change of DPI comes as
// one word with the horizontal DPI in its low half.
#include "toolkit/window/WindowDpi.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct DpiCase {
  unsigned dpi;
  int scale;
};

class WindowDpiTable : public testing::TestWithParam<DpiCase> {};

TEST_P(WindowDpiTable, GivesTheScale) {
  EXPECT_EQ(DesktopScaleOfDpi(GetParam().dpi), GetParam().scale);
}

TEST_P(WindowDpiTable, AChangeFollowsTheHorizontalDpi) {
  // Windows sends both halves alike; a different vertical one must not count.
  const std::uint32_t sameBoth = (GetParam().dpi << 16) | GetParam().dpi;
  const std::uint32_t otherVertical = (96u << 16) | GetParam().dpi;
  EXPECT_EQ(DesktopScaleOfDpiChange(sameBoth), GetParam().scale);
  EXPECT_EQ(DesktopScaleOfDpiChange(otherVertical), GetParam().scale);
}

// 100 %, 125 %, 150 %, 175 %, 200 %, 300 % and 1000 % as Windows offers them, and no DPI at all.
INSTANTIATE_TEST_SUITE_P(Dpis, WindowDpiTable,
                         testing::Values(DpiCase{96, 1}, DpiCase{120, 1}, DpiCase{144, 2},
                                         DpiCase{168, 2}, DpiCase{192, 2}, DpiCase{240, 3},
                                         DpiCase{288, 3}, DpiCase{960, 8}, DpiCase{0, 1},
                                         DpiCase{48, 1}));

}  // namespace
