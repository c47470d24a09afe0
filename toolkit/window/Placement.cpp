#include "toolkit/window/Placement.h"

#include <algorithm>

#include "toolkit/window/DesktopScale.h"

namespace {

// Division rounded towards minus infinity, for window positions left of or above the frame's.
int FloorDiv(int numerator, int denominator) {
  const int quotient = numerator / denominator;
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1
                                                                                : quotient;
}

int CeilDiv(int numerator, int denominator) {
  return -FloorDiv(-numerator, denominator);
}

// The coordinate of a window edge of `length` that wants to start at `wanted`, moved in to lie
// within [first, first + room); the start wins where the window is longer than the room.
int MovedIn(int wanted, int length, int first, int room) {
  return std::max(first, std::min(wanted, first + room - length));
}

}  // namespace

TBorders BelievableBorders(const TBorders& told, TSize screen) {
  constexpr int kLargestCoordinate = 65535;
  const int width = screen.Width > 0 ? screen.Width : kLargestCoordinate;
  const int height = screen.Height > 0 ? screen.Height : kLargestCoordinate;
  // Each side is checked before the sums, which cannot overflow then.
  const bool believable = told.Top >= 0 && told.Left >= 0 && told.Bottom >= 0 && told.Right >= 0 &&
                          told.Left <= width && told.Right <= width && told.Top <= height &&
                          told.Bottom <= height && told.Left + told.Right < width &&
                          told.Top + told.Bottom < height;
  return believable ? told : TBorders{};
}

int LargestFittingScale(TSize client, const TBorders& borders, TSize room) {
  const int extraWidth = borders.Left + borders.Right;
  const int extraHeight = borders.Top + borders.Bottom;
  int scale = kSmallestScale;
  while (scale < kLargestScale && client.Width * (scale + 1) + extraWidth <= room.Width &&
         client.Height * (scale + 1) + extraHeight <= room.Height)
    ++scale;
  return scale;
}

TPoint OuterCornerOnArea(TPoint wanted, TSize outer, const TRect& usable) {
  return TPoint{MovedIn(wanted.X, outer.Width, usable.Left, usable.Width()),
                MovedIn(wanted.Y, outer.Height, usable.Top, usable.Height())};
}

bool StillWherePlaced(TPoint present, const TBorders& borders, TPoint placed,
                      const TBorders& placedBorders) {
  const TPoint client{present.X + borders.Left, present.Y + borders.Top};
  const TPoint placedClient{placed.X + placedBorders.Left, placed.Y + placedBorders.Top};
  return present == placed || client == placedClient;
}

TPlacement FullScreenPlacement(TSize frame, TSize window) {
  const int scale = LargestFittingScale(frame, TBorders{}, window);
  return TPlacement{scale, std::max(0, (window.Width - frame.Width * scale) / 2),
                    std::max(0, (window.Height - frame.Height * scale) / 2)};
}

TRect OnWindow(const TRect& area, const TPlacement& placement) {
  const int k = placement.Scale;
  return Rect(placement.Left + area.Left * k, placement.Top + area.Top * k,
              placement.Left + area.Right * k, placement.Top + area.Bottom * k);
}

TRect VisibleFrameArea(const TRect& area, TSize frame, const TPlacement& placement, TSize surface) {
  const int k = placement.Scale;
  if (k < 1)
    return TRect{};
  // The frame pixels whose whole block lies on the surface.
  const TRect onSurface = Rect(CeilDiv(-placement.Left, k), CeilDiv(-placement.Top, k),
                               FloorDiv(surface.Width - placement.Left, k),
                               FloorDiv(surface.Height - placement.Top, k));
  const TRect visible =
      Intersection(Intersection(area, Rect(0, 0, frame.Width, frame.Height)), onSurface);
  return IsEmpty(visible) ? TRect{} : visible;
}

TRect UsableArea(const TRect& screen, const std::optional<TRect>& workArea) {
  if (workArea) {
    const TRect usable = Intersection(screen, *workArea);
    if (!IsEmpty(usable))
      return usable;
  }
  return screen;
}
