// Which picture of the game's image list shows what: the piece tables name tiles by these
// indices, and the screen picks the cursor by grip mode.
#pragma once

#include <cstdint>

constexpr std::int32_t IMG_BLOCK_2X2 = 0;     // the goal piece
constexpr std::int32_t IMG_BLOCK_1X2 = 1;     // one column wide, two rows tall
constexpr std::int32_t IMG_BLOCK_2X1 = 2;     // two columns wide, one row tall
constexpr std::int32_t IMG_BLOCK_1X1 = 3;     // one cell
constexpr std::int32_t IMG_CURSOR_POINT = 4;  // cursor while nothing is gripped
constexpr std::int32_t IMG_CURSOR_MOVE = 5;   // cursor while a piece is gripped
constexpr std::int32_t IMAGE_COUNT = 6;
