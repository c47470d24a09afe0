/*
 * Allocates a bitmap's pixels as one block, all black at first.
 */
#include "toolkit/draw/Bitmap.h"

#include <string>

#include "toolkit/draw/Exception.h"
#include "toolkit/draw/Prefault.h"

TBitmap::TBitmap(int width, int height) : width_(width), height_(height) {
  if (width < 0 || height < 0)
    throw Exception("Invalid bitmap size " + std::to_string(width) + " x " +
                    std::to_string(height));
  // Widened before multiplying, as the product could overflow int.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Reserved first, so assign later fills this same block without reallocating.
  pixels_.reserve(count);
  PrefaultPages(pixels_.data(), count * sizeof(TColor));
  pixels_.assign(count, clBlack);
}
