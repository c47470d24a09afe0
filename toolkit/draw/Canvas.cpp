// Filling and copying rectangles on a drawing surface; texts are drawn with the font code.
#include "toolkit/draw/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "toolkit/draw/Exception.h"

namespace {

// A rectangle in 64-bit coordinates, so that clipping arithmetic on any TRect cannot overflow.
struct Span {
  std::int64_t Left, Top, Right, Bottom;
  bool Empty() const { return Left >= Right || Top >= Bottom; }
};

Span Clip(Span span, std::int64_t width, std::int64_t height) {
  return Span{std::max<std::int64_t>(span.Left, 0), std::max<std::int64_t>(span.Top, 0),
              std::min(span.Right, width), std::min(span.Bottom, height)};
}

}  // namespace

void TCanvas::FillRect(const TRect& rect) {
  const Span area =
      Clip(Span{rect.Left, rect.Top, rect.Right, rect.Bottom}, bitmap_->Width(), bitmap_->Height());
  if (Brush.Style == TBrushStyle::bsSolid && !area.Empty()) {
    const std::size_t width = static_cast<std::size_t>(area.Right - area.Left);
    for (std::int64_t y = area.Top; y < area.Bottom; ++y)
      std::fill_n(bitmap_->Row(static_cast<int>(y)) + area.Left, width, Brush.Color);
  }
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& from, const TRect& source) {
  if (dest.Width() != source.Width() || dest.Height() != source.Height())
    throw Exception("CopyRect needs rectangles of the same size, not " +
                    std::to_string(source.Width()) + " x " + std::to_string(source.Height()) +
                    " onto " + std::to_string(dest.Width()) + " x " +
                    std::to_string(dest.Height()));
  const TBitmap& sourceBitmap = from.Bitmap();
  // Work in source coordinates: clip to the source surface, then to the destination surface
  // shifted back by the offset between the two rectangles.
  const std::int64_t dx = static_cast<std::int64_t>(dest.Left) - source.Left;
  const std::int64_t dy = static_cast<std::int64_t>(dest.Top) - source.Top;
  Span area = Clip(Span{source.Left, source.Top, source.Right, source.Bottom}, sourceBitmap.Width(),
                   sourceBitmap.Height());
  area = Span{std::max(area.Left, -dx), std::max(area.Top, -dy),
              std::min(area.Right, bitmap_->Width() - dx),
              std::min(area.Bottom, bitmap_->Height() - dy)};
  if (!area.Empty()) {
    const std::size_t bytes = static_cast<std::size_t>(area.Right - area.Left) * sizeof(TColor);
    // A copy within one surface that moves pixels down must start at the bottom row, or it
    // would read rows it has already overwritten; memmove handles overlap within a row.
    const bool bottomUp = &sourceBitmap == bitmap_ && dy > 0;
    for (std::int64_t i = 0; i < area.Bottom - area.Top; ++i) {
      const std::int64_t y = bottomUp ? area.Bottom - 1 - i : area.Top + i;
      std::memmove(bitmap_->Row(static_cast<int>(y + dy)) + area.Left + dx,
                   sourceBitmap.Row(static_cast<int>(y)) + area.Left, bytes);
    }
  }
  Changed();
}
