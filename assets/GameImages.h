// The game's pictures: the four piece tiles, the two cursors and the icon of the board.
#pragma once

#include "model/PuzzleState.h"
#include "toolkit/draw/Graphics.h"
#include "toolkit/draw/ImageList.h"

// Side of each picture's cell in the game's image list: room for the largest piece, the goal
// piece of two by two board cells.
constexpr int GAME_IMAGE_SIZE = 2 * CELL_SIZE;

// The colours the pictures are drawn in, besides clBlack and clWhite.
constexpr TColor clGrey = RGBColor(128, 128, 128);       // tile shadow; icon board
constexpr TColor clLightGrey = RGBColor(192, 192, 192);  // tile face; icon pieces
constexpr TColor clDarkTeal = RGBColor(0, 64, 64);       // hand outline
constexpr TColor clCyan = RGBColor(0, 255, 255);         // hand edges and cuff
constexpr TColor clRed = RGBColor(255, 0, 0);            // arrowhead edge
constexpr TColor clBlue = RGBColor(0, 0, 255);           // arrowhead fill
// The window icon's slightly different greys.
constexpr TColor clWindowIconGrey = RGBColor(132, 130, 132);
constexpr TColor clWindowIconLightGrey = RGBColor(198, 195, 198);

// Picture IMG_BLOCK_2X2 .. IMG_CURSOR_MOVE, cut to its picture at the right and the bottom (it
// is drawn from the top-left corner of its cell); raises Exception for other indices.
TMaskedImage GameImage(int index);

// Adds the six tile and cursor pictures to a list of GAME_IMAGE_SIZE square cells, at indices
// IMG_BLOCK_2X2 to IMG_CURSOR_MOVE when the list starts empty.
void AddGameImages(TImageList& list);

// The 32 x 32 icon of the board at the start of stage 9, in the standard palette's greys (shown
// with the program in the taskbar) and in the window icon's greys (shown in the title bar).
TMaskedImage ApplicationIcon();
TMaskedImage WindowIcon();
