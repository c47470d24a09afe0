/*
 * Keeps masked pictures as runs of opaque pixels, so that drawing needs no mask test per pixel.
 * Add checks a picture and packs its opaque colours row by row; Draw clips the runs to the surface
 * and copies what is left of each. Add only appends, so indexes handed out earlier keep their
 * meaning.
 */
#include "toolkit/draw/ImageList.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "toolkit/draw/Exception.h"

TImageList::TImageList(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0)
    throw Exception("Invalid image list size " + std::to_string(width) + " x " +
                    std::to_string(height));
}

int TImageList::Add(const TMaskedImage& image) {
  if (image.Width < 0 || image.Height < 0 || image.Width > width_ || image.Height > height_)
    throw Exception("Image of " + std::to_string(image.Width) + " x " +
                    std::to_string(image.Height) + " does not fit a " + std::to_string(width_) +
                    " x " + std::to_string(height_) + " image list");
  const std::size_t count = static_cast<std::size_t>(image.Width) * image.Height;
  if (image.Colors.size() != count || image.Opaque.size() != count)
    throw Exception("Image colour and mask data do not match its size");

  Prepared prepared;
  prepared.Height = image.Height;
  prepared.RowRuns.reserve(static_cast<std::size_t>(image.Height) + 1);
  for (int y = 0; y < image.Height; ++y) {
    // The number of runs so far is where this row's runs begin. A first row with mask 0 1 1 0 1
    // gives two runs: Left 1, Length 2, First 0 and Left 4, Length 1, First 2.
    prepared.RowRuns.push_back(prepared.Runs.size());
    const std::size_t rowStart = static_cast<std::size_t>(y) * image.Width;
    int x = 0;
    while (x < image.Width) {
      if (!image.Opaque[rowStart + x]) {
        ++x;
        continue;
      }
      const int left = x;
      while (x < image.Width && image.Opaque[rowStart + x]) ++x;
      prepared.Runs.push_back(Run{left, x - left, prepared.Colors.size()});
      prepared.Colors.insert(prepared.Colors.end(), image.Colors.begin() + rowStart + left,
                             image.Colors.begin() + rowStart + x);
    }
  }
  // One entry more than there are rows, so that Draw can read RowRuns[row + 1] for the last row
  // too. A fully transparent row has two equal entries and so no runs.
  prepared.RowRuns.push_back(prepared.Runs.size());
  images_.push_back(std::move(prepared));
  return Count() - 1;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index) const {
  if (index < 0 || index >= Count())
    throw Exception("Image index " + std::to_string(index) + " out of range (the list holds " +
                    std::to_string(Count()) + ")");
  const Prepared& image = images_[static_cast<std::size_t>(index)];
  TBitmap& surface = canvas.Bitmap();
  // 64-bit positions, so that a picture far off the surface cannot overflow into it.
  const std::int64_t originX = x;
  const std::int64_t originY = y;
  // Picture rows that land on the surface: y = -3 with 10 rows on a tall surface gives 3 up to 10.
  // When the picture lies wholly above or below, the range is empty.
  const std::int64_t firstRow = std::max<std::int64_t>(0, -originY);
  const std::int64_t endRow = std::min<std::int64_t>(image.Height, surface.Height() - originY);
  for (std::int64_t row = firstRow; row < endRow; ++row) {
    TColor* target = surface.Row(static_cast<int>(originY + row));
    for (std::size_t r = image.RowRuns[row]; r < image.RowRuns[row + 1]; ++r) {
      const Run& run = image.Runs[r];
      const std::int64_t from = std::max<std::int64_t>(originX + run.Left, 0);
      const std::int64_t to =
          std::min<std::int64_t>(originX + run.Left + run.Length, surface.Width());
      if (from >= to)
        continue;
      // Skips the colours cut off at the left edge: with x = -5, a run at Left 3 of Length 6
      // starts at -2, so 2 colours are skipped and 4 are copied to columns 0 to 3.
      const TColor* colors = image.Colors.data() + run.First + (from - originX - run.Left);
      std::memcpy(target + from, colors, static_cast<std::size_t>(to - from) * sizeof(TColor));
    }
  }
  // The rows were written straight into the bitmap, so the canvas has not reported the change
  // itself. The call is made even if clipping left nothing to copy.
  if (canvas.OnChange)
    canvas.OnChange();
}

std::vector<std::uint32_t> ArgbPixels(const TMaskedImage& image) {
  std::vector<std::uint32_t> pixels(image.Colors.size());
  // A transparent pixel becomes 0 and loses its colour, unlike in the RGBA bytes made for PNG
  // data.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = image.Opaque[i] ? (0xFF000000u | image.Colors[i]) : 0u;
  return pixels;
}
