// The work area read from the root window's properties, which any X client may set to anything:
// values as Xlib hands them (longs, sign-extended), out of range ones ignored.
#include "toolkit/sdl/X11Properties.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks how two property lists become one rectangle or nothing. The work areas hold four values
// for each desktop, left, top, width and height, and the current desktop's number picks its group
// of four. The chosen group is checked and turned into a rectangle with right and bottom edges.
// Any value that makes no sense gives nullopt, so the caller gets no area instead of a wrong one.
struct WorkAreaCase {
  const char* name;
  std::vector<long> workAreas;
  std::vector<long> currentDesktop;
  std::optional<TRect> area;
};

std::ostream& operator<<(std::ostream& out, const WorkAreaCase& c) {
  return out << c.name;
}

class CurrentWorkAreaTest : public ::testing::TestWithParam<WorkAreaCase> {};

TEST_P(CurrentWorkAreaTest, IsTheCurrentDesktopsWhenItMakesSenseAndNothingElse) {
  const WorkAreaCase& c = GetParam();
  EXPECT_EQ(CurrentWorkArea(c.workAreas, c.currentDesktop), c.area);
}

// Desktop 0 takes the first four values and desktop 1 the rest. Its right edge is 64 + 1856 =
// 1920, as the rectangle holds edges and not a width.
const std::vector<long> kTwoDesktops{0, 30, 1920, 1170, 64, 0, 1856, 1200};

// The desktop number must be checked before it is multiplied by four, since the largest long would
// overflow. Minus one with an empty list is a case of its own: a test that only asks whether
// (desktop + 1) * 4 values are present would pass with 0 of 0. Coordinates end at 65535 and the
// far edge counts too: 60000 + 6000 = 66000 is refused although both numbers are in range. Corner
// and size need their own limits before they are added, or the longs at their ends would overflow.
INSTANTIATE_TEST_SUITE_P(
    Properties, CurrentWorkAreaTest,
    ::testing::Values(
        WorkAreaCase{"FirstDesktop", kTwoDesktops, {0}, Rect(0, 30, 1920, 1200)},
        WorkAreaCase{"SecondDesktop", kTwoDesktops, {1}, Rect(64, 0, 1920, 1200)},
        WorkAreaCase{"NoCurrentDesktopMeansTheFirst", kTwoDesktops, {}, Rect(0, 30, 1920, 1200)},
        WorkAreaCase{"NoWorkArea", {}, {0}, std::nullopt},
        // 0xFFFFFFFF, as Xlib hands it back on a 64-bit system.
        WorkAreaCase{"DesktopMinusOne", kTwoDesktops, {-1}, std::nullopt},
        WorkAreaCase{"DesktopMinusOneAndNoWorkArea", {}, {-1}, std::nullopt},
        WorkAreaCase{"DesktopPastTheList", kTwoDesktops, {2}, std::nullopt},
        WorkAreaCase{"HugeDesktop", kTwoDesktops, {0x7FFFFFFFFFFFFFFF}, std::nullopt},
        // A desktop with only part of its four values.
        WorkAreaCase{"ShortList", {0, 30, 1920, 1170, 64, 0}, {1}, std::nullopt},
        WorkAreaCase{"ShortListFirstDesktop", {0, 30, 1920}, {0}, std::nullopt},
        WorkAreaCase{"ZeroWidth", {0, 0, 0, 1200}, {0}, std::nullopt},
        WorkAreaCase{"ZeroHeight", {0, 0, 1920, 0}, {0}, std::nullopt},
        WorkAreaCase{"NegativeWidth", {0, 0, -1, 1200}, {0}, std::nullopt},
        WorkAreaCase{"NegativeHeight", {0, 0, 1920, -1}, {0}, std::nullopt},
        WorkAreaCase{"NegativeCorner", {-1, 0, 1920, 1200}, {0}, std::nullopt},
        WorkAreaCase{"PastXsCoordinates", {0, 0, 0x7FFFFFFF, 1200}, {0}, std::nullopt},
        WorkAreaCase{"CornerPastXsCoordinates", {70000, 0, 100, 100}, {0}, std::nullopt},
        WorkAreaCase{"SumPastXsCoordinates", {60000, 0, 6000, 100}, {0}, std::nullopt},
        WorkAreaCase{"AsFarAsXGoes", {0, 0, 65535, 65535}, {0}, Rect(0, 0, 65535, 65535)},
        WorkAreaCase{"LongsAtTheirEnds",
                     {0x7FFFFFFFFFFFFFFF, 0x7FFFFFFFFFFFFFFF, 0x7FFFFFFFFFFFFFFF, 1},
                     {0},
                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
