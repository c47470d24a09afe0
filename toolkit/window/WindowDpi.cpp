/*
 * Both functions end in DesktopScaleFrom, which gets a DPI of 0 as no value.
 */
#include "toolkit/window/WindowDpi.h"

#include <optional>

#include "toolkit/window/DesktopScale.h"

int DesktopScaleOfDpi(unsigned dpi) {
  return DesktopScaleFrom(nullptr, dpi == 0 ? std::nullopt : std::optional<double>(dpi));
}

int DesktopScaleOfDpiChange(std::uint32_t dpis) {
  // For example, 0x009000C0 keeps 0x00C0, a DPI of 192.
  return DesktopScaleOfDpi(dpis & 0xFFFFu);
}
