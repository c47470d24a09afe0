// Whole-number enlargement of a picture: every pixel becomes a scale x scale block, no smoothing.
// This is how a frame reaches a window larger than the frame, so it is written to cost little
// more than writing the enlarged pixels once: each source row is widened once, and the widened
// row is then copied for the block's other rows.
#pragma once

#include <cstddef>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Graphics.h"

struct TMaskedImage;

// Enlarges the part `area` of `source` (clipped to the bitmap) by `scale` into 32-bit pixels at
// `target`, `targetPitch` bytes apart from row to row; the area's top-left pixel lands on the
// first pixel at `target`. The caller makes sure the target holds area.Width() * scale pixels
// by area.Height() * scale rows.
void EnlargeInto(const TBitmap& source, const TRect& area, int scale, void* target,
                 std::ptrdiff_t targetPitch);

// The largest enlargement of a whole picture: a 32-pixel icon becomes 512 pixels, a whole frame
// about 6000 pixels square. Anything larger is refused rather than allowed to overflow the sizes.
constexpr int kLargestEnlargement = 16;

// The whole bitmap enlarged into a new one, for looking at small pictures; raises Exception for
// a factor outside 1 to kLargestEnlargement.
TBitmap Enlarge(const TBitmap& bitmap, int factor);
// The same for a masked image: each pixel keeps its mask.
TMaskedImage Enlarge(const TMaskedImage& image, int factor);
