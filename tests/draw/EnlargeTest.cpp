// The enlarger that puts frames on a large window, against the plainest possible reference:
// target pixel (x, y) is source pixel (x / k, y / k).
#include "toolkit/draw/Enlarge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/BitmapCompare.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/draw/ImageList.h"

namespace {

constexpr TColor kGuard = 0xDEADBEEF;  // never a frame colour: the top byte is always 0 there

// The frame's size, every pixel its own colour, so a pixel taken from the wrong place shows.
TBitmap NoisyFrame() {
  // The "whole", edge and corner rectangles in the parameterised test below are written out for
  // this size, so the two must change together.
  TBitmap frame(360, 396);
  // The standard fixes this generator's output for a given seed, so a failure repeats with the
  // same pixels on every run.
  std::mt19937 rng(13);
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) frame.SetPixel(x, y, rng() & 0xFFFFFF);
  return frame;
}

// Integer division gives each source pixel k columns and k rows: with k = 3, target columns 0 to 2
// read area.Left and 3 to 5 read the next one. Nothing is clipped here, so the area must already
// lie inside the source.
TBitmap Reference(const TBitmap& source, const TRect& area, int k) {
  TBitmap large(area.Width() * k, area.Height() * k);
  for (int y = 0; y < large.Height(); ++y)
    for (int x = 0; x < large.Width(); ++x)
      large.SetPixel(x, y, source.Pixel(area.Left + x / k, area.Top + y / k));
  return large;
}

// A surface like a window's: a row longer than the picture (its pitch), with guard pixels all
// round the place the picture goes, so a write outside it shows too.
struct Surface {
  static constexpr int kMargin = 5;
  int width, height, pitchPixels;
  std::vector<TColor> pixels;

  // Members are initialised in declaration order, and pixels needs pitchPixels, so pitchPixels
  // must stay declared first. For w = 3 a row holds 3 + 10 + 3 = 16 pixels, leaving 5 guards on
  // the left and 8 on the right.
  Surface(int w, int h)
      : width(w),
        height(h),
        pitchPixels(w + 2 * kMargin + 3),
        pixels(static_cast<std::size_t>(pitchPixels) * (h + 2 * kMargin), kGuard) {}
  TColor* Origin() { return &pixels[static_cast<std::size_t>(kMargin) * pitchPixels + kMargin]; }
  // In bytes, whereas pitchPixels counts pixels.
  std::ptrdiff_t Pitch() const { return static_cast<std::ptrdiff_t>(pitchPixels) * sizeof(TColor); }

  // Copies the picture out without its guards, so that it can be compared with a plain bitmap.
  TBitmap Inside() const {
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        b.SetPixel(x, y, pixels[static_cast<std::size_t>(y + kMargin) * pitchPixels + x + kMargin]);
    return b;
  }
  int GuardsOverwritten() const {
    int overwritten = 0;
    for (int y = 0; y < height + 2 * kMargin; ++y)
      for (int x = 0; x < pitchPixels; ++x) {
        // Half-open on both axes, so the extra pixels that lengthen each row count as guards too.
        const bool inside =
            y >= kMargin && y < kMargin + height && x >= kMargin && x < kMargin + width;
        if (!inside && pixels[static_cast<std::size_t>(y) * pitchPixels + x] != kGuard)
          ++overwritten;
      }
    return overwritten;
  }
};

std::string Label(const char* name, int k) {
  std::string label = "enlarge-";
  label += name;
  label += "-x";
  label += std::to_string(k);
  return label;
}

struct EnlargeCase {
  const char* name;
  TRect area;
};

class EnlargeIntoTest : public ::testing::TestWithParam<int> {};

TEST_P(EnlargeIntoTest, MatchesTheReferenceOnTheWholeFrameAndOnItsEdges) {
  const int k = GetParam();
  // Static, so the frame is built once and shared by every factor run in the same process.
  static const TBitmap frame = NoisyFrame();
  const EnlargeCase cases[] = {
      {"whole", Rect(0, 0, 360, 396)},
      {"top-left-pixel", Rect(0, 0, 1, 1)},
      {"bottom-right-pixel", Rect(359, 395, 360, 396)},
      {"right-column", Rect(359, 0, 360, 396)},
      {"bottom-row", Rect(0, 395, 360, 396)},
      {"odd-inner-part", Rect(37, 41, 218, 300)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sized to fit the enlarged area exactly, so one row or column too many lands on guards.
    Surface surface(c.area.Width() * k, c.area.Height() * k);
    EnlargeInto(frame, c.area, k, surface.Origin(), surface.Pitch());
    EXPECT_TRUE(BitmapsEqual(surface.Inside(), Reference(frame, c.area, k), Label(c.name, k)));
    EXPECT_EQ(surface.GuardsOverwritten(), 0);
  }
}

// The 14 x 14 area shrinks to the bitmap's 3 x 2, and the result starts at the origin rather than
// 4 * k pixels in. The surface has room for the clipped part only.
TEST_P(EnlargeIntoTest, AnAreaReachingPastTheBitmapIsClippedToIt) {
  const int k = GetParam();
  TBitmap small(3, 2);
  small.SetPixel(2, 1, clWhite);
  Surface surface(3 * k, 2 * k);
  EnlargeInto(small, Rect(-4, -4, 10, 10), k, surface.Origin(), surface.Pitch());
  EXPECT_TRUE(BitmapsEqual(surface.Inside(), Reference(small, Rect(0, 0, 3, 2), k)));
  EXPECT_EQ(surface.GuardsOverwritten(), 0);
}

// The second argument names each instance after its factor, such as "7", instead of its position
// in the list.
INSTANTIATE_TEST_SUITE_P(Scales, EnlargeIntoTest, ::testing::Values(1, 2, 3, 4, 7),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(Enlarge, EachPixelBecomesASquare) {
  TBitmap small(2, 1);
  small.SetPixel(1, 0, clWhite);
  // Source pixel (1, 0) becomes columns 3 to 5 of all three rows; the left half keeps a new
  // bitmap's initial colour, as in the source.
  TBitmap expected(6, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 3; x < 6; ++x) expected.SetPixel(x, y, clWhite);
  EXPECT_TRUE(BitmapsEqual(Enlarge(small, 3), expected));
  EXPECT_TRUE(BitmapsEqual(Enlarge(small, 1), small));
}

TEST(Enlarge, FactorsOutsideOneToSixteenAreRefused) {
  const TBitmap small(2, 1);
  // The upper limit itself must work, for bitmaps and masked images alike: 1 x 1 at 16 gives 16 *
  // 16 = 256 colours.
  EXPECT_EQ(Enlarge(small, 16).Width(), 32);
  const TMaskedImage dot{1, 1, {clWhite}, {1}};
  EXPECT_EQ(Enlarge(dot, 16).Colors.size(), 256u);
  for (const int factor : {0, -1, 17, 1 << 20}) {
    SCOPED_TRACE(factor);
    EXPECT_THROW(Enlarge(small, factor), Exception);
    EXPECT_THROW(Enlarge(dot, factor), Exception);
  }
}

TEST(Enlarge, MaskedImageKeepsItsMaskPerPixel) {
  const TMaskedImage image{2, 1, {clWhite, RGBColor(1, 2, 3)}, {0, 1}};
  const TMaskedImage large = Enlarge(image, 2);
  ASSERT_EQ(large.Width, 4);
  ASSERT_EQ(large.Height, 2);
  // Rows are stored one after another, so the second four entries repeat the first. The masked-out
  // white pixel keeps its colour as well.
  EXPECT_EQ(large.Colors,
            (std::vector<TColor>{clWhite, clWhite, RGBColor(1, 2, 3), RGBColor(1, 2, 3), clWhite,
                                 clWhite, RGBColor(1, 2, 3), RGBColor(1, 2, 3)}));
  EXPECT_EQ(large.Opaque, (std::vector<std::uint8_t>{0, 0, 1, 1, 0, 0, 1, 1}));
  // A 2 x 2 image needs four colours and four mask entries; this one has one of each.
  EXPECT_THROW(Enlarge(TMaskedImage{2, 2, {clBlack}, {1}}, 2), Exception);
}

}  // namespace
