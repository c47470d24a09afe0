#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/BitmapCompare.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Exception.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr TColor kBrushColor = RGBColor(200, 10, 90);

// Every pixel different, so a write to the wrong place cannot go unnoticed.
TBitmap Pattern(int width, int height, int tag) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, RGBColor(x, y, tag));
  return bitmap;
}

bool Contains(const TRect& rect, std::int64_t x, std::int64_t y) {
  return rect.Left <= x && x < rect.Right && rect.Top <= y && y < rect.Bottom;
}

std::string Describe(const TRect& r) {
  std::ostringstream text;
  text << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
  return text.str();
}

TEST(CanvasFillRect, FillsExactlyTheClippedRectangle) {
  const std::vector<TRect> cases = {
      Rect(2, 1, 5, 4),              // inside
      Rect(0, 0, 7, 5),              // the whole surface
      Rect(-3, 1, 2, 3),             // over the left edge
      Rect(1, -2, 3, 2),             // over the top edge
      Rect(5, 1, 9, 3),              // over the right edge
      Rect(1, 3, 4, 8),              // over the bottom edge
      Rect(-5, -5, 20, 20),          // over all four
      Rect(kMin, kMin, kMax, kMax),  // as large as a rectangle can be
      Rect(3, 2, 3, 4),              // no width
      Rect(4, 3, 2, 1),              // turned inside out
      Rect(-4, 0, 0, 5),             // wholly left of the surface, touching it
      Rect(7, 0, 9, 5),              // wholly right of it, touching it
      Rect(0, 5, 7, 6),              // wholly below it
  };
  for (const TRect& rect : cases) {
    SCOPED_TRACE(Describe(rect));
    TBitmap surface = Pattern(7, 5, 1);
    TBitmap expected = surface;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x)
        if (Contains(rect, x, y))
          expected.SetPixel(x, y, kBrushColor);

    TCanvas canvas(surface);
    canvas.Brush.Color = kBrushColor;
    canvas.FillRect(rect);
    EXPECT_TRUE(BitmapsEqual(surface, expected, "fill" + Describe(rect)));
  }
}

TEST(CanvasFillRect, ClearBrushFillsNothing) {
  TBitmap surface = Pattern(7, 5, 1);
  TCanvas canvas(surface);
  canvas.Brush = TBrush{kBrushColor, TBrushStyle::bsClear};
  canvas.FillRect(Rect(0, 0, 7, 5));
  EXPECT_TRUE(BitmapsEqual(surface, Pattern(7, 5, 1)));
}

TEST(CanvasFillRect, ReportsEachCallOnce) {
  TBitmap surface(4, 4);
  TCanvas canvas(surface);
  int changes = 0;
  canvas.OnChange = [&changes] { ++changes; };
  canvas.FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(changes, 1);
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(changes, 2);
}

struct CopyCase {
  TRect Dest;
  TRect Source;
};

std::string Describe(const CopyCase& c) {
  return Describe(c.Source) + "->" + Describe(c.Dest);
}

// What a plain, clipped copy gives: a destination pixel takes the source pixel at the same place
// in the source rectangle when both pixels lie on their surfaces.
TBitmap ExpectedCopy(const TBitmap& dest, const TBitmap& source, const CopyCase& c) {
  TBitmap expected = dest;
  const std::int64_t dx = static_cast<std::int64_t>(c.Dest.Left) - c.Source.Left;
  const std::int64_t dy = static_cast<std::int64_t>(c.Dest.Top) - c.Source.Top;
  for (int y = 0; y < dest.Height(); ++y)
    for (int x = 0; x < dest.Width(); ++x) {
      const std::int64_t sx = x - dx;
      const std::int64_t sy = y - dy;
      if (Contains(c.Dest, x, y) && sx >= 0 && sy >= 0 && sx < source.Width() &&
          sy < source.Height())
        expected.SetPixel(x, y, source.Pixel(static_cast<int>(sx), static_cast<int>(sy)));
    }
  return expected;
}

TEST(CanvasCopyRect, CopiesExactlyThePartOnBothSurfaces) {
  const std::vector<CopyCase> cases = {
      {Rect(0, 0, 7, 5), Rect(0, 0, 7, 5)},          // a whole frame, one to one
      {Rect(1, 2, 4, 4), Rect(5, 3, 8, 5)},          // a piece moved elsewhere
      {Rect(-2, -1, 3, 2), Rect(0, 0, 5, 3)},        // off the destination's top-left
      {Rect(4, 3, 10, 8), Rect(0, 0, 6, 5)},         // off the destination's bottom-right
      {Rect(0, 0, 4, 4), Rect(-2, -2, 2, 2)},        // off the source's top-left
      {Rect(2, 1, 6, 5), Rect(7, 5, 11, 9)},         // off the source's bottom-right
      {Rect(-3, -3, 12, 12), Rect(-1, -2, 14, 13)},  // off both, on every side
      {Rect(0, 0, 3, 3), Rect(20, 20, 23, 23)},      // nothing of the source on its surface
      {Rect(9, 0, 12, 3), Rect(0, 0, 3, 3)},         // nothing of it lands on the destination
      {Rect(2, 2, 2, 4), Rect(1, 1, 1, 3)},          // no width
  };
  const TBitmap sourcePixels = Pattern(9, 7, 2);
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(Describe(c));
    TBitmap dest = Pattern(7, 5, 1);
    TBitmap source = sourcePixels;
    const TBitmap expected = ExpectedCopy(dest, source, c);
    TCanvas destCanvas(dest);
    TCanvas sourceCanvas(source);
    destCanvas.CopyRect(c.Dest, sourceCanvas, c.Source);
    EXPECT_TRUE(BitmapsEqual(dest, expected, "copy" + Describe(c)));
    EXPECT_TRUE(BitmapsEqual(source, sourcePixels, "copy-source" + Describe(c)));
  }
}

TEST(CanvasCopyRect, CopyWithinOneSurfaceReadsThePixelsBeforeTheCopy) {
  const std::vector<CopyCase> cases = {
      {Rect(2, 1, 7, 5), Rect(0, 0, 5, 4)},  // down and right, overlapping
      {Rect(0, 0, 5, 4), Rect(2, 1, 7, 5)},  // up and left, overlapping
      {Rect(0, 2, 7, 5), Rect(0, 0, 7, 3)},  // straight down
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(Describe(c));
    TBitmap surface = Pattern(7, 5, 3);
    const TBitmap expected = ExpectedCopy(surface, Pattern(7, 5, 3), c);
    TCanvas canvas(surface);
    canvas.CopyRect(c.Dest, canvas, c.Source);
    EXPECT_TRUE(BitmapsEqual(surface, expected, "self-copy" + Describe(c)));
  }
}

TEST(CanvasCopyRect, RectanglesOfDifferentSizesAreRefused) {
  TBitmap dest = Pattern(7, 5, 1);
  TBitmap source = Pattern(7, 5, 2);
  TCanvas destCanvas(dest);
  TCanvas sourceCanvas(source);
  int changes = 0;
  destCanvas.OnChange = [&changes] { ++changes; };
  EXPECT_THROW(destCanvas.CopyRect(Rect(0, 0, 4, 4), sourceCanvas, Rect(0, 0, 4, 3)), Exception);
  EXPECT_THROW(destCanvas.CopyRect(Rect(0, 0, 4, 4), sourceCanvas, Rect(0, 0, 3, 4)), Exception);
  EXPECT_TRUE(BitmapsEqual(dest, Pattern(7, 5, 1)));
  EXPECT_EQ(changes, 0);

  destCanvas.CopyRect(Rect(0, 0, 4, 4), sourceCanvas, Rect(1, 1, 5, 5));
  EXPECT_EQ(changes, 1);
}

}  // namespace
