#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/BitmapCompare.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/draw/ImageList.h"

namespace {

// A picture from rows of characters: '.' transparent, any other letter an opaque pixel whose
// colour comes from the letter, so neighbouring runs of one row can have different colours.
TMaskedImage Picture(const std::vector<std::string_view>& rows) {
  TMaskedImage image{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}, {}};
  for (std::string_view row : rows)
    for (char c : row) {
      image.Colors.push_back(c == '.' ? RGBColor(1, 2, 3) : RGBColor(c, 255 - c, 128));
      image.Opaque.push_back(c != '.');
    }
  return image;
}

// Several runs in a row, a row with none, and runs that end at the picture's right edge.
const TMaskedImage kRuns = Picture({
    "ab.cde",
    "......",
    ".fghij",
    "k..l.m",
});

TBitmap Background(int width, int height) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, RGBColor(10 * x, 10 * y, 77));
  return bitmap;
}

// The drawing rule, pixel by pixel: opaque pixels that land on the surface replace it.
TBitmap ExpectedDrawing(TBitmap surface, const TMaskedImage& image, long long x, long long y) {
  for (int j = 0; j < image.Height; ++j)
    for (int i = 0; i < image.Width; ++i) {
      const long long px = x + i;
      const long long py = y + j;
      const std::size_t at = static_cast<std::size_t>(j) * image.Width + i;
      if (image.Opaque[at] && px >= 0 && py >= 0 && px < surface.Width() && py < surface.Height())
        surface.SetPixel(static_cast<int>(px), static_cast<int>(py), image.Colors[at]);
    }
  return surface;
}

TEST(ImageListDraw, OpaquePixelsReplaceAndTransparentOnesKeepWhatIsBeneath) {
  struct Position {
    int X, Y;
  };
  // A 12 x 9 surface: positions inside it, over each edge, wholly off it, and at the ends of int.
  const std::vector<Position> positions = {
      {0, 0},
      {3, 2},
      {-1, 0},
      {-4, 1},
      {0, -2},
      {8, 3},
      {10, 4},
      {5, 7},
      {-5, -3},
      {11, 8},
      {-6, 0},
      {12, 0},
      {0, 9},
      {-100, -100},
      {INT_MIN, 0},
      {0, INT_MIN},
      {INT_MAX, 0},
      {0, INT_MAX},
      {INT_MAX, INT_MAX},
  };
  TImageList list(8, 5);
  list.Add(kRuns);
  for (const Position& at : positions) {
    const std::string label = "draw(" + std::to_string(at.X) + "," + std::to_string(at.Y) + ")";
    SCOPED_TRACE(label);
    TBitmap surface = Background(12, 9);
    TCanvas canvas(surface);
    list.Draw(canvas, at.X, at.Y, 0);
    EXPECT_TRUE(
        BitmapsEqual(surface, ExpectedDrawing(Background(12, 9), kRuns, at.X, at.Y), label));
  }
}

TEST(ImageListDraw, DrawingTwiceGivesTheSamePictureAsOnce) {
  TImageList list(8, 5);
  list.Add(kRuns);
  TBitmap once = Background(12, 9);
  TBitmap twice = Background(12, 9);
  TCanvas onceCanvas(once);
  TCanvas twiceCanvas(twice);
  list.Draw(onceCanvas, 2, -1, 0);
  list.Draw(twiceCanvas, 2, -1, 0);
  list.Draw(twiceCanvas, 2, -1, 0);
  EXPECT_TRUE(BitmapsEqual(twice, once));
}

TEST(ImageListDraw, LaterDrawingWinsOnItsOpaquePixelsOnly) {
  TImageList list(4, 2);
  const TMaskedImage solid = Picture({"zzzz", "zzzz"});
  const TMaskedImage holes = Picture({"a.b.", ".c.d"});
  list.Add(solid);
  list.Add(holes);
  TBitmap surface = Background(6, 4);
  TCanvas canvas(surface);
  list.Draw(canvas, 1, 1, 0);
  list.Draw(canvas, 2, 1, 1);
  const TBitmap expected =
      ExpectedDrawing(ExpectedDrawing(Background(6, 4), solid, 1, 1), holes, 2, 1);
  EXPECT_TRUE(BitmapsEqual(surface, expected));
}

TEST(ImageListDraw, IndexOutsideTheListIsRefused) {
  TImageList list(8, 5);
  TBitmap surface = Background(12, 9);
  TCanvas canvas(surface);
  EXPECT_THROW(list.Draw(canvas, 0, 0, 0), Exception);
  list.Add(kRuns);
  EXPECT_THROW(list.Draw(canvas, 0, 0, -1), Exception);
  EXPECT_THROW(list.Draw(canvas, 0, 0, 1), Exception);
  EXPECT_TRUE(BitmapsEqual(surface, Background(12, 9)));
}

TEST(ImageListDraw, ReportsEachDrawingOnce) {
  TImageList list(8, 5);
  list.Add(kRuns);
  TBitmap surface = Background(12, 9);
  TCanvas canvas(surface);
  int changes = 0;
  canvas.OnChange = [&changes] { ++changes; };
  list.Draw(canvas, 1, 1, 0);
  EXPECT_EQ(changes, 1);
  list.Draw(canvas, 50, 50, 0);  // wholly off the surface
  EXPECT_EQ(changes, 2);
}

TEST(ImageListAdd, ReturnsRunningIndices) {
  TImageList list(8, 5);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Add(kRuns), 0);
  EXPECT_EQ(list.Add(Picture({"a"})), 1);
  EXPECT_EQ(list.Add(TMaskedImage{0, 0, {}, {}}), 2);
  EXPECT_EQ(list.Count(), 3);
}

TEST(ImageListAdd, RefusesPicturesThatDoNotFitOrDoNotAddUp) {
  TImageList list(4, 2);
  const std::vector<TMaskedImage> bad = {
      Picture({"aaaaa"}),                           // wider than the cell
      Picture({"a", "a", "a"}),                     // taller than the cell
      TMaskedImage{2, 1, {clBlack}, {1, 1}},        // too few colours
      TMaskedImage{2, 1, {clBlack, clBlack}, {1}},  // too few mask entries
      TMaskedImage{-1, 1, {}, {}},                  // negative size
  };
  for (const TMaskedImage& image : bad) EXPECT_THROW(list.Add(image), Exception);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_THROW(TImageList(0, 5), Exception);
}

}  // namespace
