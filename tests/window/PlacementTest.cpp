// Where the window goes on the screen and the frame in the window: the scale that fits, the outer
// corner moved onto the usable area, full screen, and the part of a frame a presenter may draw.
#include "toolkit/window/Placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Parameterized tables check the window geometry as plain arithmetic on sizes, borders and
// rectangles, with no window opened. Each table pairs a case struct with one test body, which
// passes the case's fields to the function under test and compares the result with the expected
// field. A case carries all its inputs, so none depends on another or on the order they run in.
// Rectangles are given as left, top, right and bottom, with right and bottom just past the last
// pixel, so the whole frame is Rect(0, 0, 360, 396).
constexpr TSize kFrame{360, 396};
// The sides run top, left, bottom, right, so this frame adds 22 rows and 2 columns: the 360 by 396
// client area becomes the 362 by 418 outer size used in the corner cases.
constexpr TBorders kOpenboxFrame{21, 1, 1, 1};

// The room has to hold the enlarged frame and the borders together; borders left as {} mean an
// undecorated window.
struct FitCase {
  const char* name;
  TSize room;
  TBorders borders;
  int scale;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const FitCase& c) {
  return out << c.name;
}

class LargestFittingScaleTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LargestFittingScaleTest, IsTheLargestWholeScaleThatFits) {
  EXPECT_EQ(LargestFittingScale(kFrame, GetParam().borders, GetParam().room), GetParam().scale);
}

// The tighter direction decides: 1920 by 1200 would take five frames across but only three down,
// so the scale is 3. With the title bar, 800 - 22 leaves 778 rows, short of the 792 that scale 2
// needs. The result stays within 1 and 8: 8000 by 8000 would hold 20 frames down yet gives 8, and
// a room of zero, negative once the borders are taken off, still gives 1. The last lambda turns
// each name into a part of the test's name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Screens, LargestFittingScaleTest,
    ::testing::Values(FitCase{"Exact", {720, 792}, {}, 2},
                      FitCase{"OnePixelShort", {720, 791}, {}, 1},
                      FitCase{"Large", {1920, 1200}, {}, 3},
                      // 792 + 22 rows of frame do not fit 800: the title bar counts.
                      FitCase{"TitleBarCounts", {1280, 800}, kOpenboxFrame, 1},
                      FitCase{"WithoutTitleBar", {1280, 800}, {}, 2},
                      FitCase{"Huge", {8000, 8000}, {}, 8},
                      FitCase{"SmallerThanTheFrame", {320, 240}, {}, 1},
                      FitCase{"NoRoom", {0, 0}, kOpenboxFrame, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Both wanted and corner are the top left of the outer window, borders included, in the same
// coordinates as the usable area.
struct CornerCase {
  const char* name;
  TPoint wanted;
  TSize outer;
  TRect usable;
  TPoint corner;
};

std::ostream& operator<<(std::ostream& out, const CornerCase& c) {
  return out << c.name;
}

class OuterCornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(OuterCornerTest, MovesInOnlyAsFarAsNeeded) {
  const CornerCase& c = GetParam();
  EXPECT_EQ(OuterCornerOnArea(c.wanted, c.outer, c.usable), c.corner);
}

// A corner moves only when the window would stick out. For an outer size of 1080 by 1188 the last
// corner that fits 1920 by 1200 is 1920 - 1080 = 840 and 1200 - 1188 = 12. When the window is
// larger than the area, that limit falls before the area's own left or top edge, and the edge must
// win; the second screen shows that this edge is 1920 there and not zero.
INSTANTIATE_TEST_SUITE_P(
    Areas, OuterCornerTest,
    ::testing::Values(
        CornerCase{"FitsWhereWanted", {284, 166}, {362, 418}, Rect(0, 0, 1920, 1200), {284, 166}},
        CornerCase{"MovedUpAndLeft", {852, 498}, {1080, 1188}, Rect(0, 0, 1920, 1200), {840, 12}},
        CornerCase{"BelowAPanel", {0, 0}, {362, 418}, Rect(0, 30, 1920, 1200), {0, 30}},
        // Larger than the area: the top-left part is on the screen, never a negative corner.
        CornerCase{"LargerThanTheScreen", {284, 166}, {362, 418}, Rect(0, 0, 320, 240), {0, 0}},
        CornerCase{
            "LargerThanASecondScreen", {284, 166}, {362, 418}, Rect(1920, 0, 2240, 240), {1920, 0}},
        CornerCase{"WantedLeftOfTheArea", {-50, -20}, {362, 418}, Rect(0, 0, 800, 600), {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// told is what the window system reported, and believed is what may be used in the placement
// arithmetic.
struct BordersCase {
  const char* name;
  TBorders told;
  TSize screen;
  TBorders believed;
};

std::ostream& operator<<(std::ostream& out, const BordersCase& c) {
  return out << c.name;
}

class BelievableBordersTest : public ::testing::TestWithParam<BordersCase> {};

TEST_P(BelievableBordersTest, AFrameThatCannotBeIsNoFrame) {
  const BordersCase& c = GetParam();
  EXPECT_EQ(BelievableBorders(c.told, c.screen), c.believed);
}

// One bad side discards the whole set, so the expected value is then {} and not a repaired frame.
// Opposite sides count together: 1000 + 1000 columns exceed 1920, and 1200 + 1 rows exceed 1200.
// Two sides near the largest int must be refused without their sum wrapping round to a small or
// negative number. A screen size of zero means unknown, so it must not reject an ordinary frame,
// but an absurdly large side is refused even then.
INSTANTIATE_TEST_SUITE_P(
    Frames, BelievableBordersTest,
    ::testing::Values(
        BordersCase{"Openbox", kOpenboxFrame, {1920, 1200}, kOpenboxFrame},
        BordersCase{"None", {}, {1920, 1200}, {}},
        BordersCase{"NegativeTop", {-1, 1, 1, 1}, {1920, 1200}, {}},
        BordersCase{"NegativeRight", {21, 1, 1, -1}, {1920, 1200}, {}},
        // 0xFFFFFFFF cut to an int by the window system's library.
        BordersCase{"AllMinusOne", {-1, -1, -1, -1}, {1920, 1200}, {}},
        BordersCase{"WiderThanTheScreen", {21, 1000, 1, 1000}, {1920, 1200}, {}},
        BordersCase{"TallerThanTheScreen", {1200, 1, 1, 1}, {1920, 1200}, {}},
        BordersCase{"SidesThatWouldOverflow", {0x7FFFFFFF, 0x7FFFFFFF, 1, 1}, {1920, 1200}, {}},
        BordersCase{"UnknownScreen", kOpenboxFrame, {0, 0}, kOpenboxFrame},
        BordersCase{"UnknownScreenHugeFrame", {0x7FFFFFFF, 1, 1, 1}, {0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// present and borders describe the window now; placed and placedBorders are what held when the
// program last positioned it.
struct MovedCase {
  const char* name;
  TPoint present;
  TBorders borders;
  TPoint placed;
  TBorders placedBorders;
  bool still;
};

std::ostream& operator<<(std::ostream& out, const MovedCase& c) {
  return out << c.name;
}

class StillWherePlacedTest : public ::testing::TestWithParam<MovedCase> {};

TEST_P(StillWherePlacedTest, OnlyAMoveOfThePlayersCounts) {
  const MovedCase& c = GetParam();
  EXPECT_EQ(StillWherePlaced(c.present, c.borders, c.placed, c.placedBorders), c.still);
}

// With unchanged borders a single pixel of difference counts as a move. When borders have appeared
// since the placing, two corners count as unmoved: the placed one itself, or the one shifted by
// the new left and top sides, here 284 - 1 = 283 and 166 - 21 = 145. Any other corner, such as
// 600, 400, is a move.
INSTANTIATE_TEST_SUITE_P(
    Windows, StillWherePlacedTest,
    ::testing::Values(
        MovedCase{"Unmoved", {284, 166}, kOpenboxFrame, {284, 166}, kOpenboxFrame, true},
        MovedCase{"MovedByThePlayer", {900, 500}, kOpenboxFrame, {284, 166}, kOpenboxFrame, false},
        MovedCase{"MovedOnePixel", {285, 166}, kOpenboxFrame, {284, 166}, kOpenboxFrame, false},
        // Placed before the window manager's frame was known: the frame's corner went where the
        // client area was asked for...
        MovedCase{"FrameAddedAtTheCorner", {284, 166}, kOpenboxFrame, {284, 166}, {}, true},
        // ... or the client area stayed and the frame grew up and left of it.
        MovedCase{"FrameAddedAroundTheClient", {283, 145}, kOpenboxFrame, {284, 166}, {}, true},
        MovedCase{"FrameAddedAndMoved", {600, 400}, kOpenboxFrame, {284, 166}, {}, false},
        MovedCase{"NoFrame", {0, 0}, {}, {0, 0}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A placement is the scale followed by the left and top of the enlarged frame inside the window.
struct FullScreenCase {
  const char* name;
  TSize window;
  TPlacement placement;
};

std::ostream& operator<<(std::ostream& out, const FullScreenCase& c) {
  return out << c.name;
}

class FullScreenPlacementTest : public ::testing::TestWithParam<FullScreenCase> {};

TEST_P(FullScreenPlacementTest, CentresTheLargestScaleThatFits) {
  EXPECT_EQ(FullScreenPlacement(kFrame, GetParam().window), GetParam().placement);
}

// The corner is half of the room left over. At 1920 by 1200 scale 3 covers 1080 by 1188, which
// leaves 840 and 12, so the corner is 420, 6. Each direction is held at zero by itself: a window
// 320 wide and 1200 high gets 0 across but (1200 - 396) / 2 = 402 down.
INSTANTIATE_TEST_SUITE_P(
    Screens, FullScreenPlacementTest,
    ::testing::Values(FullScreenCase{"Large", {1920, 1200}, {3, 420, 6}},
                      FullScreenCase{"Shrunk", {800, 600}, {1, 220, 102}},
                      FullScreenCase{"SmallScreen", {640, 480}, {1, 140, 42}},
                      // Smaller than the frame: its top-left part, the corner never negative.
                      FullScreenCase{"TinyScreen", {320, 240}, {1, 0, 0}},
                      FullScreenCase{"NarrowButTall", {320, 1200}, {1, 0, 402}},
                      FullScreenCase{"NoWindowYet", {0, 0}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// area and visible are in frame pixels, while surface is in window pixels; the placement converts
// between the two.
struct ClipCase {
  const char* name;
  TRect area;
  TPlacement placement;
  TSize surface;
  TRect visible;
};

std::ostream& operator<<(std::ostream& out, const ClipCase& c) {
  return out << c.name;
}

class VisibleFrameAreaTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(VisibleFrameAreaTest, KeepsWholeFramePixelsOnTheSurface) {
  const ClipCase& c = GetParam();
  const TRect visible = VisibleFrameArea(c.area, kFrame, c.placement, c.surface);
  EXPECT_EQ(visible, c.visible);
  // An empty result has no pixel to check, and its mapped corner may lie outside the surface, as
  // with a frame placed at 400 on a surface 320 wide.
  if (!IsEmpty(visible)) {
    // Every pixel of the enlarged area lies on the surface.
    const TRect onWindow = OnWindow(visible, c.placement);
    EXPECT_TRUE(Contains(Rect(0, 0, c.surface.Width, c.surface.Height), onWindow));
  }
}

// Surface edges are turned back into frame pixels, rounding inwards. At scale 2 and left -3,
// column 1 covers -1 to 1 and is dropped, so the area starts at column 2; its right edge is (101 +
// 3) / 2 = 52, which maps back to exactly 101. Rows go the same way, from 1 to (51 + 1) / 2 = 26.
// When nothing is left the result must equal TRect{}, not just some rectangle without area.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, VisibleFrameAreaTest,
    ::testing::Values(
        ClipCase{
            "AllOnTheSurface", Rect(0, 0, 360, 396), {1, 0, 0}, {360, 396}, Rect(0, 0, 360, 396)},
        ClipCase{"CentredAtScaleThree",
                 Rect(10, 20, 30, 40),
                 {3, 420, 6},
                 {1920, 1200},
                 Rect(10, 20, 30, 40)},
        ClipCase{
            "CutRightAndBottom", Rect(0, 0, 360, 396), {1, 0, 0}, {320, 240}, Rect(0, 0, 320, 240)},
        ClipCase{"CutLeftAndTop",
                 Rect(0, 0, 360, 396),
                 {1, -20, -78},
                 {320, 240},
                 Rect(20, 78, 340, 318)},
        // A block partly off the surface is left out on every side.
        ClipCase{
            "PartBlocksLeftOut", Rect(0, 0, 360, 396), {2, -3, -1}, {101, 51}, Rect(2, 1, 52, 26)},
        ClipCase{"AreaBeyondTheFrame",
                 Rect(-10, -10, 400, 400),
                 {1, 0, 0},
                 {1000, 1000},
                 Rect(0, 0, 360, 396)},
        ClipCase{"AreaOffTheSurface", Rect(330, 0, 360, 10), {1, 0, 0}, {320, 240}, TRect{}},
        ClipCase{"FrameRightOfTheSurface", Rect(0, 0, 360, 396), {1, 400, 0}, {320, 240}, TRect{}},
        ClipCase{"NoSurface", Rect(0, 0, 360, 396), {1, 0, 0}, {0, 0}, TRect{}}),
    [](const auto& info) { return std::string(info.param.name); });

// The work area is optional and is cut to the screen. An empty intersection falls back to the
// whole screen, so a window always gets an area to be placed on.
TEST(UsableAreaTest, IsTheWorkAreaWithinTheScreen) {
  const TRect screen = Rect(0, 0, 800, 600);
  EXPECT_EQ(UsableArea(screen, std::nullopt), screen);
  EXPECT_EQ(UsableArea(screen, Rect(0, 30, 800, 600)), Rect(0, 30, 800, 600));
  // A work area the window manager has not yet shrunk with the screen.
  EXPECT_EQ(UsableArea(screen, Rect(0, 0, 1920, 1200)), screen);
  // One that misses the screen altogether says nothing about it.
  EXPECT_EQ(UsableArea(screen, Rect(1000, 0, 1920, 1200)), screen);
}

}  // namespace
