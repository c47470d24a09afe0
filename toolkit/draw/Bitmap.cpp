#include "toolkit/draw/Bitmap.h"

#include <string>

#include "toolkit/draw/Exception.h"

TBitmap::TBitmap(int width, int height) : width_(width), height_(height) {
  if (width < 0 || height < 0)
    throw Exception("Invalid bitmap size " + std::to_string(width) + " x " +
                    std::to_string(height));
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clBlack);
}
