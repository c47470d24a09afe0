/*
 * Clips a rectangle or a coverage mask to the bitmap in 64-bit coordinates, then writes the pixels
 * that remain. FillClipped overwrites them, while BlendCoverage lets each mask byte decide: 0
 * leaves the pixel, 255 replaces it, and anything between goes through Mix.
 */
#include "toolkit/draw/Coverage.h"

#include <algorithm>

namespace {

// coverage/255 of the way from `under` to `over`, each 8-bit channel rounded to nearest. Red and
// blue share one multiply in separate 16-bit lanes, green gets its own.
TColor Mix(TColor over, TColor under, std::uint32_t coverage) {
  constexpr std::uint32_t kRedBlue = 0x00FF00FF, kGreen = 0x0000FF00;
  const std::uint32_t rest = 255 - coverage;
  // A lane holds at most 255 * 255 + 128 = 65153, so nothing carries into its neighbour. The added
  // 128 does the rounding: white over black at coverage 128 gives 32640 + 128 = 32768, then (32768
  // + 128) >> 8 = 128.
  std::uint32_t rb = (over & kRedBlue) * coverage + (under & kRedBlue) * rest + 0x00800080;
  std::uint32_t g = (over & kGreen) * coverage + (under & kGreen) * rest + 0x00008000;
  rb = ((rb + ((rb >> 8) & kRedBlue)) >> 8) & kRedBlue;  // x / 255 as (x + x / 256) / 256
  g = ((g + ((g >> 8) & kGreen)) >> 8) & kGreen;
  return rb | g;
}

}  // namespace

void FillClipped(TBitmap& bitmap, Coord left, Coord top, Coord right, Coord bottom, TColor color) {
  left = std::max<Coord>(left, 0);
  top = std::max<Coord>(top, 0);
  right = std::min<Coord>(right, bitmap.Width());
  bottom = std::min<Coord>(bottom, bitmap.Height());
  // An empty height just skips the loop, but a reversed width would give std::fill an end before
  // its start.
  if (left >= right)
    return;
  for (Coord y = top; y < bottom; ++y) {
    TColor* row = bitmap.Row(static_cast<int>(y));
    std::fill(row + left, row + right, color);
  }
}

void BlendCoverage(TBitmap& bitmap, Coord left, Coord top, const std::uint8_t* coverage, int width,
                   int height, TColor color) {
  // Mask columns that land on the bitmap: left -3 and width 10 on a 100-pixel bitmap give 3 up to
  // 10, written to columns 0 to 6.
  const Coord firstX = std::max<Coord>(0, -left);
  const Coord lastX = std::min<Coord>(width, bitmap.Width() - left);
  const Coord firstY = std::max<Coord>(0, -top);
  const Coord lastY = std::min<Coord>(height, bitmap.Height() - top);
  for (Coord gy = firstY; gy < lastY; ++gy) {
    const std::uint8_t* mask = coverage + gy * width;
    TColor* row = bitmap.Row(static_cast<int>(top + gy));
    for (Coord gx = firstX; gx < lastX; ++gx) {
      const std::uint32_t c = mask[gx];
      TColor& pixel = row[left + gx];
      if (c == 255) {
        pixel = color;
      } else if (c != 0) {
        pixel = Mix(color, pixel, c);
      }
    }
  }
}
