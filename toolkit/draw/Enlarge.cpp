#include "toolkit/draw/Enlarge.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "toolkit/draw/Exception.h"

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
    default:
      WidenRowAnyScale(from, width, scale, to);
      break;
  }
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
    out += targetPitch;
    for (int copy = 1; copy < scale; ++copy, out += targetPitch) std::memcpy(out, first, rowBytes);
  }
}

TBitmap Enlarge(const TBitmap& bitmap, int factor) {
  if (factor < 1)
    throw Exception("Invalid enlargement factor " + std::to_string(factor));
  TBitmap large(bitmap.Width() * factor, bitmap.Height() * factor);
  if (large.Width() > 0)
    EnlargeInto(bitmap, Rect(0, 0, bitmap.Width(), bitmap.Height()), factor, large.Row(0),
                static_cast<std::ptrdiff_t>(large.Width()) * sizeof(TColor));
  return large;
}
