// Whole-number enlargement of a picture: every pixel becomes a scale x scale block, no smoothing.
// This is how a frame reaches a window larger than the frame, so it is written to cost little
// more than writing the enlarged pixels once: each source row is widened once, and the widened
// row is then copied for the block's other rows.
#pragma once

#include <cstddef>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Graphics.h"

// Enlarges the part `area` of `source` (clipped to the bitmap) by `scale` into 32-bit pixels at
// `target`, `targetPitch` bytes apart from row to row; the area's top-left pixel lands on the
// first pixel at `target`. The caller makes sure the target holds area.Width() * scale pixels
// by area.Height() * scale rows.
void EnlargeInto(const TBitmap& source, const TRect& area, int scale, void* target,
                 std::ptrdiff_t targetPitch);

// The whole bitmap enlarged into a new one; raises Exception when the factor is below 1.
TBitmap Enlarge(const TBitmap& bitmap, int factor);
