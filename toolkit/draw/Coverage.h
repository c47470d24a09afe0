// Laying an 8-bit coverage mask (0 nothing, 255 solid) over a bitmap in one colour: how text
// glyphs reach the surface. Coordinates are 64-bit so that a text placed far off the surface
// cannot overflow.
#pragma once

#include <cstdint>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Graphics.h"

using Coord = std::int64_t;

// Fills left..right × top..bottom, clipped to the bitmap, with `color`.
void FillClipped(TBitmap& bitmap, Coord left, Coord top, Coord right, Coord bottom, TColor color);

// Lays a width × height mask (rows top first) over the bitmap in `color`, its top-left at
// (left, top), clipped: each pixel moves coverage/255 of the way to `color`, rounded to nearest.
void BlendCoverage(TBitmap& bitmap, Coord left, Coord top, const std::uint8_t* coverage, int width,
                   int height, TColor color);
