// A list of same-sized masked pictures, drawn at a point of a surface: opaque pixels replace what
// is beneath, transparent ones leave it, never scaled, tinted or blended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Graphics.h"

// A picture with a one-bit mask, rows top first. It may be smaller than the list's cell; it is
// drawn from the cell's top-left corner and the rest of the cell is transparent.
struct TMaskedImage {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Colors;        // Width x Height
  std::vector<std::uint8_t> Opaque;  // Width x Height; non-zero where the pixel is drawn
};

// The picture's pixels as 0xAARRGGBB, each fully opaque or fully transparent: as window icons
// take them.
std::vector<std::uint32_t> ArgbPixels(const TMaskedImage& image);

class TImageList {
 public:
  explicit TImageList(int width = 120, int height = 120);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }

  // Adds a picture and returns its index; raises Exception if it does not fit the cell or its
  // colour and mask planes do not match its size.
  int Add(const TMaskedImage& image);

  // Draws picture `index` with the cell's top-left corner at (x, y); pixels that fall outside
  // the surface are dropped. Raises Exception for an index that is not in the list.
  void Draw(TCanvas& canvas, int x, int y, int index) const;

 private:
  // A stretch of opaque pixels in one row of a picture; its colours lie in `Colors` from `First`.
  struct Run {
    int Left;
    int Length;
    std::size_t First;
  };
  // A picture prepared once so that drawing it is one copy per run.
  struct Prepared {
    int Height;
    std::vector<std::size_t> RowRuns;  // runs of row y are Runs[RowRuns[y] .. RowRuns[y + 1])
    std::vector<Run> Runs;
    std::vector<TColor> Colors;  // the opaque pixels only, row by row
  };

  int width_;
  int height_;
  std::vector<Prepared> images_;
};
