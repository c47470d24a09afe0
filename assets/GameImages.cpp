#include "assets/GameImages.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/ImageIndex.h"
#include "model/PuzzleState.h"
#include "toolkit/draw/Exception.h"

namespace {

constexpr int kBlockSize = 3;  // the cursors are drawn in blocks of 3 x 3 pixels
constexpr int kBlocksPerCell = CELL_SIZE / kBlockSize;

using BlockPicture = std::array<std::string_view, kBlocksPerCell>;

// Cursor while nothing is gripped: a hand pointing up at the cell. One character per block:
// '.' transparent, T dark teal outline, C cyan edge and cuff, W white.
// clang-format off
constexpr BlockPicture kPointingHand = {
    "....................",
    "....................",
    ".....TTT............",
    "....TCCCT...........",
    "....TCWCT...........",
    "....TCWCT...........",
    "....TCWCT...........",
    "....TCWCTTT.........",
    "....TCWCTCCTTT......",
    "....TCWCTWWTCCTT....",
    "...TTCWCTWWTWWTCT...",
    "..TCTCWCTWWTWWTWT...",
    "..TCWWWWWWWTWWTWT...",
    "..TCWWWWWWWWWWWCT...",
    "...TCWWWWWWWWWWCT...",
    "....TCWWWWWWWWCT....",
    "....TTTTTTTTTTTT....",
    "....TCCCCCCCCCCT....",
    "....TTTTTTTTTTTT....",
    "....................",
};
// clang-format on

// Cursor while a piece is gripped: an arrowhead at each side, pointing the ways the piece can
// go, and a clear middle so the gripped piece shows through. R red edge, B blue fill.
// clang-format off
constexpr BlockPicture kMoveArrows = {
    ".........RR.........",
    "........RBBR........",
    ".......RBBBBR.......",
    "......RBBBBBBR......",
    "......RRRRRRRR......",
    "....................",
    "...RR..........RR...",
    "..RBR..........RBR..",
    ".RBBR..........RBBR.",
    "RBBBR..........RBBBR",
    "RBBBR..........RBBBR",
    ".RBBR..........RBBR.",
    "..RBR..........RBR..",
    "...RR..........RR...",
    "....................",
    "......RRRRRRRR......",
    "......RBBBBBBR......",
    ".......RBBBBR.......",
    "........RBBR........",
    ".........RR.........",
};
// clang-format on

constexpr bool FillsTheCell(const BlockPicture& rows) {
  for (std::string_view row : rows)
    if (row.size() != kBlocksPerCell)
      return false;
  return true;
}
static_assert(FillsTheCell(kPointingHand) && FillsTheCell(kMoveArrows));

// Stage 9 at its start, one letter per piece and a space for an empty cell: the icon's board.
constexpr std::array<std::string_view, 5> kIconBoard = {"BAAC", "BAAC", "FFGG", "KPQM", "T  U"};

TMaskedImage BlankImage(int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * height;
  return TMaskedImage{width, height, std::vector<TColor>(count, clBlack),
                      std::vector<std::uint8_t>(count, 0)};
}

// Paints the pixels x = left..right, y = top..bottom (inclusive) opaque in one colour.
void Paint(TMaskedImage& image, int left, int top, int right, int bottom, TColor color) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * image.Width + x;
      image.Colors[i] = color;
      image.Opaque[i] = 1;
    }
}

// A raised block: black border, white highlight top and left, grey shadow right and bottom, light
// grey face. Earlier rules win, so the highlight runs the full inner length of its two sides.
TColor TileColor(int x, int y, int width, int height) {
  if (x < 3 || x >= width - 3 || y < 3 || y >= height - 3)
    return clBlack;
  if (x < 6 || y < 6)
    return clWhite;
  if (x >= width - 6 || y >= height - 6)
    return clGrey;
  return clLightGrey;
}

TMaskedImage Tile(int columns, int rows) {
  TMaskedImage tile = BlankImage(columns * CELL_SIZE, rows * CELL_SIZE);
  for (int y = 0; y < tile.Height; ++y)
    for (int x = 0; x < tile.Width; ++x)
      Paint(tile, x, y, x, y, TileColor(x, y, tile.Width, tile.Height));
  return tile;
}

TMaskedImage FromBlocks(const BlockPicture& rows) {
  TMaskedImage image = BlankImage(CELL_SIZE, CELL_SIZE);
  for (int row = 0; row < kBlocksPerCell; ++row) {
    for (int column = 0; column < kBlocksPerCell; ++column) {
      TColor color;
      switch (rows[row][column]) {
        case '.':
          continue;
        case 'T':
          color = clDarkTeal;
          break;
        case 'C':
          color = clCyan;
          break;
        case 'W':
          color = clWhite;
          break;
        case 'R':
          color = clRed;
          break;
        case 'B':
          color = clBlue;
          break;
        default:
          throw Exception(std::string("Unknown block colour '") + rows[row][column] + "'");
      }
      Paint(image, column * kBlockSize, row * kBlockSize, column * kBlockSize + kBlockSize - 1,
            row * kBlockSize + kBlockSize - 1, color);
    }
  }
  return image;
}

// The board in miniature: cells of 4 x 4 pixels on a pitch of 6 inside a one-pixel frame; each
// piece light grey over its cells and the lines between them; open at the exit.
TMaskedImage Icon(TColor grey, TColor lightGrey) {
  constexpr int kPitch = 6;
  constexpr int kCell = 4;
  TMaskedImage icon = BlankImage(32, 32);
  Paint(icon, 4, 1, 27, 30, grey);
  const auto cellLeft = [](int column) { return 5 + kPitch * column; };
  const auto cellTop = [](int row) { return 2 + kPitch * row; };
  const auto pieceAt = [](int column, int row) { return kIconBoard[row][column]; };
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 4; ++column) {
      const char piece = pieceAt(column, row);
      if (piece == ' ')
        continue;
      const bool joinsRight = column < 3 && pieceAt(column + 1, row) == piece;
      const bool joinsDown = row < 4 && pieceAt(column, row + 1) == piece;
      const bool joinsDiagonal = joinsRight && joinsDown && pieceAt(column + 1, row + 1) == piece;
      // Grow the cell over the line to its right and below when the piece goes on there.
      const int right = cellLeft(column) + (joinsRight ? kPitch : kCell) - 1;
      const int bottom = cellTop(row) + (joinsDown ? kPitch : kCell) - 1;
      Paint(icon, cellLeft(column), cellTop(row), right, cellTop(row) + kCell - 1, lightGrey);
      Paint(icon, cellLeft(column), cellTop(row), cellLeft(column) + kCell - 1, bottom, lightGrey);
      if (joinsDiagonal)
        Paint(icon, cellLeft(column), cellTop(row), right, bottom, lightGrey);
    }
  }
  // The exit: the two empty cells of the bottom row and the frame below them open downwards,
  // with a white line under the opening.
  for (int y = 25; y <= 30; ++y)
    for (int x = 10; x <= 21; ++x) icon.Opaque[static_cast<std::size_t>(y) * 32 + x] = 0;
  Paint(icon, 10, 31, 21, 31, clWhite);
  return icon;
}

}  // namespace

TMaskedImage GameImage(int index) {
  switch (index) {
    case IMG_BLOCK_2X2:
      return Tile(2, 2);
    case IMG_BLOCK_1X2:
      return Tile(1, 2);
    case IMG_BLOCK_2X1:
      return Tile(2, 1);
    case IMG_BLOCK_1X1:
      return Tile(1, 1);
    case IMG_CURSOR_POINT:
      return FromBlocks(kPointingHand);
    case IMG_CURSOR_MOVE:
      return FromBlocks(kMoveArrows);
  }
  throw Exception("No game image " + std::to_string(index));
}

void AddGameImages(TImageList& list) {
  for (int index = 0; index < IMAGE_COUNT; ++index) list.Add(GameImage(index));
}

TMaskedImage ApplicationIcon() {
  return Icon(clGrey, clLightGrey);
}

TMaskedImage WindowIcon() {
  return Icon(clWindowIconGrey, clWindowIconLightGrey);
}
