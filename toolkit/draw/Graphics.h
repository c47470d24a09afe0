// Basic drawing types shared by every part of the toolkit: colours and rectangles.
#pragma once

#include <algorithm>
#include <cstdint>

// A colour as 0x00RRGGBB, the same layout as a surface pixel.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b) {
  return (static_cast<TColor>(r & 0xFF) << 16) | (static_cast<TColor>(g & 0xFF) << 8) |
         static_cast<TColor>(b & 0xFF);
}
constexpr int RedOf(TColor c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int GreenOf(TColor c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c) {
  return static_cast<int>(c & 0xFF);
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);

// A point, and a width and height, in pixels.
struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  constexpr bool operator==(const TPoint&) const = default;
};

struct TSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  constexpr bool operator==(const TSize&) const = default;
};

// Left, top, right, bottom; right and bottom are exclusive.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

  constexpr std::int32_t Width() const { return Right - Left; }
  constexpr std::int32_t Height() const { return Bottom - Top; }
  constexpr bool operator==(const TRect&) const = default;
};

constexpr TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return TRect{left, top, right, bottom};
}

// Rectangle arithmetic of the forms' invalid areas and paints.
constexpr bool IsEmpty(const TRect& r) {
  return r.Left >= r.Right || r.Top >= r.Bottom;
}

constexpr TRect Intersection(const TRect& a, const TRect& b) {
  return Rect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom));
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr TRect BoundingUnion(const TRect& a, const TRect& b) {
  if (IsEmpty(a))
    return b;
  if (IsEmpty(b))
    return a;
  return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
              std::max(a.Bottom, b.Bottom));
}

constexpr bool Contains(const TRect& outer, const TRect& inner) {
  return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
         outer.Bottom >= inner.Bottom;
}
