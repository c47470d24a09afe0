// A 32-bit pixel bitmap held in memory; pixels are TColor values (0x00RRGGBB), rows top first.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/draw/Graphics.h"

class TBitmap {
 public:
  TBitmap(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  TColor* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const TColor* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  TColor Pixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, TColor c) { Row(y)[x] = c; }

  const std::vector<TColor>& Pixels() const { return pixels_; }
  bool operator==(const TBitmap&) const = default;

 private:
  int width_;
  int height_;
  std::vector<TColor> pixels_;
};
