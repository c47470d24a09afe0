/*
 * Turns each source pixel into a square block of equal pixels. EnlargeInto clips the area, widens
 * each source row through Widen and repeats the result for the block's other rows; the bitmap form
 * of Enlarge allocates the result and fills it that way. The masked form works from the target
 * side instead, looking up the source pixel for each enlarged one and carrying colour and mask
 * over together.
 */
#include "toolkit/draw/Enlarge.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "toolkit/draw/Exception.h"
#include "toolkit/draw/ImageList.h"

namespace {

// One source row widened: each pixel written `Scale` times. A fixed scale lets the compiler
// unroll and vectorise the inner loop.
template <int Scale>
void WidenRow(const TColor* from, int width, TColor* to) {
  for (int x = 0; x < width; ++x) {
    const TColor c = from[x];
    for (int i = 0; i < Scale; ++i) to[x * Scale + i] = c;
  }
}

void WidenRowAnyScale(const TColor* from, int width, int scale, TColor* to) {
  for (int x = 0; x < width; ++x)
    std::fill_n(to + static_cast<std::ptrdiff_t>(x) * scale, scale, from[x]);
}

void Widen(const TColor* from, int width, int scale, TColor* to) {
  switch (scale) {
    case 1:
      std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof(TColor));
      break;
    case 2:
      WidenRow<2>(from, width, to);
      break;
    case 3:
      WidenRow<3>(from, width, to);
      break;
    case 4:
      WidenRow<4>(from, width, to);
      break;
    // Scales above 4 end here; EnlargeInto has already turned away those below 1.
    default:
      WidenRowAnyScale(from, width, scale, to);
      break;
  }
}

// Both forms of Enlarge call this before multiplying any size, so a zero, negative or huge factor
// never reaches an allocation.
void CheckFactor(int factor) {
  if (factor < 1 || factor > kLargestEnlargement)
    throw Exception("Invalid enlargement factor " + std::to_string(factor) + " (1 to " +
                    std::to_string(kLargestEnlargement) + ")");
}

}  // namespace

void EnlargeInto(const TBitmap& source, const TRect& area, int scale, void* target,
                 std::ptrdiff_t targetPitch) {
  const TRect part =
      Rect(std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, source.Width()),
           std::min(area.Bottom, source.Height()));
  if (scale < 1 || part.Width() <= 0 || part.Height() <= 0)
    return;
  const auto rowBytes = static_cast<std::size_t>(part.Width()) * scale * sizeof(TColor);
  auto* out = static_cast<std::uint8_t*>(target);
  for (int y = part.Top; y < part.Bottom; ++y) {
    auto* first = reinterpret_cast<TColor*>(out);
    Widen(source.Row(y) + part.Left, part.Width(), scale, first);
    // `first` stays on the widened row while `out` moves on, so at scale 3 the row is widened once
    // and copied twice. Stepping by the pitch rather than by rowBytes leaves any padding at the
    // end of a target row untouched.
    out += targetPitch;
    for (int copy = 1; copy < scale; ++copy, out += targetPitch) std::memcpy(out, first, rowBytes);
  }
}

TBitmap Enlarge(const TBitmap& bitmap, int factor) {
  CheckFactor(factor);
  TBitmap large(bitmap.Width() * factor, bitmap.Height() * factor);
  // A zero height needs no test here, because EnlargeInto returns before it touches the target.
  if (large.Width() > 0)
    EnlargeInto(bitmap, Rect(0, 0, bitmap.Width(), bitmap.Height()), factor, large.Row(0),
                static_cast<std::ptrdiff_t>(large.Width()) * sizeof(TColor));
  return large;
}

TMaskedImage Enlarge(const TMaskedImage& image, int factor) {
  CheckFactor(factor);
  const std::size_t count = static_cast<std::size_t>(image.Width) * image.Height;
  // The sign tests come first: with a negative size, `count` is a wrapped unsigned number and must
  // not be relied on.
  if (image.Width < 0 || image.Height < 0 || image.Colors.size() != count ||
      image.Opaque.size() != count)
    throw Exception("Cannot enlarge an image with inconsistent data");
  TMaskedImage large{image.Width * factor, image.Height * factor, {}, {}};
  large.Colors.resize(static_cast<std::size_t>(large.Width) * large.Height);
  large.Opaque.resize(large.Colors.size());
  for (int y = 0; y < large.Height; ++y)
    for (int x = 0; x < large.Width; ++x) {
      // Integer division finds the block a target pixel lies in: at factor 4 in an image 10 wide,
      // target (9, 6) comes from column 2 of row 1, index 12.
      const std::size_t from = static_cast<std::size_t>(y / factor) * image.Width + x / factor;
      const std::size_t to = static_cast<std::size_t>(y) * large.Width + x;
      large.Colors[to] = image.Colors[from];
      large.Opaque[to] = image.Opaque[from];
    }
  return large;
}
