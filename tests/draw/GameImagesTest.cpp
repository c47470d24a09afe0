#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "assets/GameImages.h"
#include "model/ImageIndex.h"
#include "tests/support/BitmapCompare.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/ImageList.h"

namespace {

// Two backgrounds in colours no picture uses: a pixel is opaque exactly where drawing the
// picture over each of them gives the same colour.
constexpr TColor kBackgroundA = RGBColor(255, 0, 255);
constexpr TColor kBackgroundB = RGBColor(0, 255, 0);

// A picture of the game's list, as drawn at (0, 0) of its 120 x 120 cell.
class DrawnImage {
 public:
  explicit DrawnImage(int index)
      : overA_(Draw(index, kBackgroundA)), overB_(Draw(index, kBackgroundB)) {}

  // Outside the cell counts as transparent.
  bool Opaque(int x, int y) const {
    return x >= 0 && y >= 0 && x < 120 && y < 120 && overA_.Pixel(x, y) == overB_.Pixel(x, y);
  }
  // The colour of an opaque pixel, nothing for a transparent one.
  std::optional<TColor> At(int x, int y) const {
    if (!Opaque(x, y))
      return std::nullopt;
    return overA_.Pixel(x, y);
  }
  const TBitmap& OverA() const { return overA_; }

 private:
  static TBitmap Draw(int index, TColor background) {
    TImageList list;
    AddGameImages(list);
    TBitmap bitmap = FilledBitmap(120, 120, background);
    TCanvas canvas(bitmap);
    list.Draw(canvas, 0, 0, index);
    return bitmap;
  }

  TBitmap overA_;
  TBitmap overB_;
};

TEST(GameImages, SixImagesOfOneCellSizeInIndexOrder) {
  TImageList list;
  AddGameImages(list);
  EXPECT_EQ(list.Count(), IMAGE_COUNT);
  EXPECT_EQ(list.Width(), 120);
  EXPECT_EQ(list.Height(), 120);
}

struct TileCase {
  int Index;
  int Width;
  int Height;
};
const TileCase kTiles[] = {
    {IMG_BLOCK_2X2, 120, 120},
    {IMG_BLOCK_1X2, 60, 120},
    {IMG_BLOCK_2X1, 120, 60},
    {IMG_BLOCK_1X1, 60, 60},
};

TEST(GameImages, TilesAreRaisedBlocksOverExactlyTheirCells) {
  for (const TileCase& tile : kTiles) {
    SCOPED_TRACE("image " + std::to_string(tile.Index));
    const int w = tile.Width;
    const int h = tile.Height;
    // The picture as regions, each x from..to, y from..to inclusive, in one colour.
    struct Region {
      const char* Name;
      int Left, Top, Right, Bottom;
      TColor Color;
    };
    const Region regions[] = {
        {"top border", 0, 0, w - 1, 2, clBlack},
        {"bottom border", 0, h - 3, w - 1, h - 1, clBlack},
        {"left border", 0, 0, 2, h - 1, clBlack},
        {"right border", w - 3, 0, w - 1, h - 1, clBlack},
        {"top highlight", 3, 3, w - 4, 5, clWhite},
        {"left highlight", 3, 3, 5, h - 4, clWhite},
        {"top-right corner square", w - 6, 3, w - 4, 5, clWhite},
        {"bottom-left corner square", 3, h - 6, 5, h - 4, clWhite},
        {"right shadow", w - 6, 6, w - 4, h - 4, clGrey},
        {"bottom shadow", 6, h - 6, w - 4, h - 4, clGrey},
        {"bottom-right corner square", w - 6, h - 6, w - 4, h - 4, clGrey},
        {"face", 6, 6, w - 7, h - 7, clLightGrey},
    };
    const DrawnImage image(tile.Index);
    int covered = 0;
    for (const Region& region : regions) {
      for (int y = region.Top; y <= region.Bottom; ++y)
        for (int x = region.Left; x <= region.Right; ++x)
          ASSERT_EQ(image.At(x, y), region.Color)
              << region.Name << " at (" << x << ", " << y << ")";
    }
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) covered += image.Opaque(x, y);
    EXPECT_EQ(covered, w * h) << "the opaque area is the tile and nothing else";
    EXPECT_TRUE(image.Opaque(w - 1, h - 1));
  }
}

// A frame-sized surface with a pattern, tiles to the right of and below the cell already drawn.
TBitmap BusyFrame(const TImageList& list) {
  TBitmap frame(360, 396);
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) frame.SetPixel(x, y, RGBColor(x, y, 99));
  TCanvas canvas(frame);
  list.Draw(canvas, 120, 30, IMG_BLOCK_1X1);
  list.Draw(canvas, 60, 90, IMG_BLOCK_2X1);
  return frame;
}

TEST(GameImages, TileChangesOnlyTheCellsOfItsPiece) {
  TImageList list;
  AddGameImages(list);
  for (const TileCase& tile : kTiles) {
    SCOPED_TRACE("image " + std::to_string(tile.Index));
    const TBitmap before = BusyFrame(list);
    TBitmap frame = before;
    TCanvas canvas(frame);
    list.Draw(canvas, 60, 30, tile.Index);

    // Expected: the frame as it was, with the tile's pixels over its cells.
    const DrawnImage image(tile.Index);
    TBitmap expected = before;
    for (int y = 0; y < tile.Height; ++y)
      for (int x = 0; x < tile.Width; ++x)
        expected.SetPixel(60 + x, 30 + y, image.OverA().Pixel(x, y));
    EXPECT_TRUE(BitmapsEqual(frame, expected, "tile-" + std::to_string(tile.Index)));
  }
}

TEST(GameImages, NeighbouringTilesMeetAcrossASixPixelBlackSeam) {
  TImageList list;
  AddGameImages(list);
  TBitmap frame = FilledBitmap(120, 120, clBlack);
  TCanvas canvas(frame);
  list.Draw(canvas, 0, 0, IMG_BLOCK_1X1);
  list.Draw(canvas, 60, 0, IMG_BLOCK_1X1);
  list.Draw(canvas, 0, 60, IMG_BLOCK_1X1);
  const int across = 30;                       // halfway along the shared side
  EXPECT_EQ(frame.Pixel(56, across), clGrey);  // shadow of the left tile
  for (int x = 57; x <= 62; ++x) EXPECT_EQ(frame.Pixel(x, across), clBlack) << x;
  EXPECT_EQ(frame.Pixel(63, across), clWhite);  // highlight of the right tile
  EXPECT_EQ(frame.Pixel(across, 56), clGrey);
  for (int y = 57; y <= 62; ++y) EXPECT_EQ(frame.Pixel(across, y), clBlack) << y;
  EXPECT_EQ(frame.Pixel(across, 63), clWhite);
}

// Every pixel of each 3 x 3 block has the block's colour or the block is transparent; nothing
// is opaque outside the top-left 60 x 60 square.
void ExpectBlockPicture(const DrawnImage& image) {
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) {
      if (x >= 60 || y >= 60) {
        ASSERT_FALSE(image.Opaque(x, y)) << "(" << x << ", " << y << ")";
        continue;
      }
      ASSERT_EQ(image.At(x, y), image.At(x / 3 * 3, y / 3 * 3)) << "(" << x << ", " << y << ")";
    }
}

TEST(GameImages, MoveCursorIsFourArrowheadsRoundAClearMiddle) {
  const DrawnImage image(IMG_CURSOR_MOVE);
  ExpectBlockPicture(image);

  // The top arrowhead, block row by block row from the cell's edge: red edge columns and the
  // blue columns between them; every other block of these rows is transparent.
  struct ArrowRow {
    std::set<int> Red;
    std::set<int> Blue;
  };
  const ArrowRow top[5] = {
      {{9, 10}, {}},
      {{8, 11}, {9, 10}},
      {{7, 12}, {8, 9, 10, 11}},
      {{6, 13}, {7, 8, 9, 10, 11, 12}},
      {{6, 7, 8, 9, 10, 11, 12, 13}, {}},
  };
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 20; ++column) {
      std::optional<TColor> expected;
      if (top[row].Red.count(column))
        expected = clRed;
      if (top[row].Blue.count(column))
        expected = clBlue;
      EXPECT_EQ(image.At(column * 3, row * 3), expected) << "block " << column << ", " << row;
    }

  // The others are the same arrowhead turned: mirrored left-right, top-bottom and diagonally.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      ASSERT_EQ(image.At(x, y), image.At(59 - x, y)) << "(" << x << ", " << y << ")";
      ASSERT_EQ(image.At(x, y), image.At(x, 59 - y)) << "(" << x << ", " << y << ")";
      ASSERT_EQ(image.At(x, y), image.At(y, x)) << "(" << x << ", " << y << ")";
    }
  for (int y = 15; y <= 44; ++y)
    for (int x = 15; x <= 44; ++x) ASSERT_FALSE(image.Opaque(x, y)) << "(" << x << ", " << y << ")";
}

TEST(GameImages, PointingHandFillsItsBoxInItsThreeColours) {
  const DrawnImage image(IMG_CURSOR_POINT);
  ExpectBlockPicture(image);

  int left = 120, top = 120, right = -1, bottom = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      const std::optional<TColor> color = image.At(x, y);
      if (!color)
        continue;
      EXPECT_TRUE(*color == clDarkTeal || *color == clCyan || *color == clWhite)
          << ColorName(*color) << " at (" << x << ", " << y << ")";
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  EXPECT_EQ(std::make_pair(left, top), std::make_pair(6, 6));
  EXPECT_EQ(std::make_pair(right, bottom), std::make_pair(50, 56));

  // The outline: a block of the hand that borders on a transparent block is dark teal.
  for (int y = 0; y < 60; y += 3)
    for (int x = 0; x < 60; x += 3) {
      if (!image.Opaque(x, y))
        continue;
      const bool onEdge = !image.Opaque(x - 3, y) || !image.Opaque(x + 3, y) ||
                          !image.Opaque(x, y - 3) || !image.Opaque(x, y + 3);
      if (onEdge) {
        EXPECT_EQ(image.At(x, y), clDarkTeal) << "block at (" << x << ", " << y << ")";
      }
    }
}

// The icon as described, pixel by pixel, for the given greys: the board of stage 9 at its start
// in miniature, open at the exit with a white line below.
std::optional<TColor> DescribedIconPixel(int x, int y, TColor grey, TColor lightGrey) {
  static constexpr std::array<std::string_view, 5> kStage9 = {"BAAC", "BAAC", "FFGG", "KPQM",
                                                              "T  U"};
  if (y == 31)
    return x >= 10 && x <= 21 ? std::optional<TColor>(clWhite) : std::nullopt;
  if (x < 4 || x > 27 || y < 1 || y > 30)
    return std::nullopt;
  if (x >= 10 && x <= 21 && y >= 25)
    return std::nullopt;  // the opening
  // Along one axis a position is in cell k ({k, k}), on the line between cells k and k + 1
  // ({k, k + 1}), or on the frame (nothing).
  const auto along = [](int position, int firstCell,
                        int cells) -> std::optional<std::pair<int, int>> {
    const int offset = position - firstCell;
    if (offset < 0 || offset >= cells * 6 - 2)
      return std::nullopt;
    const int k = offset / 6;
    return offset % 6 < 4 ? std::make_pair(k, k) : std::make_pair(k, k + 1);
  };
  const auto columns = along(x, 5, 4);
  const auto rows = along(y, 2, 5);
  if (!columns || !rows)
    return grey;
  const char piece = kStage9[rows->first][columns->first];
  for (int row : {rows->first, rows->second})
    for (int column : {columns->first, columns->second})
      if (kStage9[row][column] != piece)
        return grey;  // a line between two pieces
  return piece == ' ' ? grey : lightGrey;
}

void ExpectIcon(const TMaskedImage& icon, TColor grey, TColor lightGrey) {
  ASSERT_EQ(icon.Width, 32);
  ASSERT_EQ(icon.Height, 32);
  ASSERT_EQ(icon.Colors.size(), 32u * 32u);
  ASSERT_EQ(icon.Opaque.size(), 32u * 32u);
  TBitmap actual = FilledBitmap(32, 32, kBackgroundA);
  TBitmap expected = FilledBitmap(32, 32, kBackgroundA);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 32 + x;
      if (icon.Opaque[i])
        actual.SetPixel(x, y, icon.Colors[i]);
      if (const auto color = DescribedIconPixel(x, y, grey, lightGrey))
        expected.SetPixel(x, y, *color);
    }
  EXPECT_TRUE(BitmapsEqual(actual, expected));
}

TEST(GameImages, IconsShowTheStartOfStageNine) {
  ExpectIcon(ApplicationIcon(), clGrey, clLightGrey);
  ExpectIcon(WindowIcon(), clWindowIconGrey, clWindowIconLightGrey);

  // A few pixels read off the description, as a check on the check above.
  const TMaskedImage icon = ApplicationIcon();
  const auto at = [&icon](int x, int y) {
    return icon.Colors[static_cast<std::size_t>(y) * 32 + x];
  };
  EXPECT_EQ(at(11, 2), clLightGrey);   // top-left pixel of the goal piece, cell (2, 1)
  EXPECT_EQ(at(15, 8), clLightGrey);   // where the goal piece's four cells meet
  EXPECT_EQ(at(9, 5), clGrey);         // between the left 1 x 2 piece and the goal piece
  EXPECT_EQ(at(9, 14), clLightGrey);   // inside the left 2 x 1 piece of row 3
  EXPECT_EQ(at(15, 14), clGrey);       // between the two 2 x 1 pieces
  EXPECT_EQ(at(23, 26), clLightGrey);  // the piece of one cell at column 4, row 5
  EXPECT_FALSE(icon.Opaque[25 * 32 + 15]);
  EXPECT_TRUE(icon.Opaque[31 * 32 + 10]);
}

TEST(GameImages, IconVariantsDifferOnlyInTheirGreys) {
  const TMaskedImage application = ApplicationIcon();
  const TMaskedImage window = WindowIcon();
  ASSERT_EQ(application.Opaque, window.Opaque);
  for (std::size_t i = 0; i < application.Colors.size(); ++i) {
    if (!application.Opaque[i])
      continue;
    TColor expected = application.Colors[i];
    if (expected == clGrey)
      expected = clWindowIconGrey;
    if (expected == clLightGrey)
      expected = clWindowIconLightGrey;
    EXPECT_EQ(window.Colors[i], expected) << "pixel " << i % 32 << ", " << i / 32;
  }
}

}  // namespace
