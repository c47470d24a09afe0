/*
 * Chooses a whole-number window scale from the desktop's settings. A usable GDK_SCALE value comes
 * first, then the Xft.dpi entry that XftDpiFromResources reads from the resource text, and failing
 * both the smallest scale.
 */
#include "toolkit/window/DesktopScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == text.npos)
    return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

int DesktopScaleFrom(const char* gdkScale, std::optional<double> xftDpi) {
  if (gdkScale != nullptr) {
    const std::string_view text = Trimmed(gdkScale);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number of at least 1: "1.5" stops at the point and, like "0", falls
    // through to the DPI.
    if (error == std::errc() && end == text.data() + text.size() && value >= 1)
      return std::min(value, kLargestScale);
  }
  if (xftDpi && std::isfinite(*xftDpi) && *xftDpi > 0) {
    const double scale = std::round(*xftDpi / kDesignDpi);
    // Clamped while still a double, as casting a value beyond int's range is undefined.
    return static_cast<int>(std::clamp(scale, double{kSmallestScale}, double{kLargestScale}));
  }
  return kSmallestScale;
}

std::optional<double> XftDpiFromResources(std::string_view resources) {
  std::optional<double> dpi;
  while (!resources.empty()) {
    const std::size_t end = std::min(resources.find('\n'), resources.size());
    const std::string_view line = resources.substr(0, end);
    // The last line may lack a newline; the min keeps the cut within the text.
    resources.remove_prefix(std::min(end + 1, resources.size()));
    const std::size_t colon = line.find(':');
    if (colon == line.npos || Trimmed(line.substr(0, colon)) != "Xft.dpi")
      continue;
    const std::string value(Trimmed(line.substr(colon + 1)));
    // stod throws on empty, non-numeric or out-of-range text; such an entry leaves an earlier
    // value standing.
    try {
      std::size_t used = 0;
      const double parsed = std::stod(value, &used);
      if (used == value.size())
        dpi = parsed;  // the last entry wins, as it does in the X resource database
    } catch (const std::exception&) {
    }
  }
  return dpi;
}
