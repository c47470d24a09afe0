#include "toolkit/sdl/X11Properties.h"

#include <cstddef>

namespace {

// X's coordinates are 16 bits wide: no screen reaches further.
constexpr long kLargestCoordinate = 65535;

}  // namespace

std::optional<TRect> CurrentWorkArea(std::span<const long> workAreas,
                                     std::span<const long> currentDesktop) {
  constexpr std::size_t kValuesPerDesktop = 4;  // x, y, width, height
  const long desktop = currentDesktop.empty() ? 0 : currentDesktop[0];
  // Only whole groups of four count; the number is compared before any arithmetic on it.
  if (desktop < 0 || static_cast<unsigned long>(desktop) >= workAreas.size() / kValuesPerDesktop)
    return std::nullopt;
  const std::span<const long> area =
      workAreas.subspan(static_cast<std::size_t>(desktop) * kValuesPerDesktop, kValuesPerDesktop);
  const long x = area[0], y = area[1], width = area[2], height = area[3];
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > kLargestCoordinate ||
      y > kLargestCoordinate || width > kLargestCoordinate - x || height > kLargestCoordinate - y)
    return std::nullopt;
  return Rect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
              static_cast<int>(y + height));
}
