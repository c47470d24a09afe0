// The desktop's scale from GDK_SCALE and Xft.dpi: plain arithmetic on the texts the back end
// reads from the environment and the X server.
#include "toolkit/window/DesktopScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "toolkit/window/TextLines.h"

int DesktopScaleFrom(const char* gdkScale, std::optional<double> xftDpi) {
  if (gdkScale != nullptr) {
    const std::string_view text = Trimmed(gdkScale);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value >= 1)
      return std::min(value, kLargestScale);
  }
  if (xftDpi && std::isfinite(*xftDpi) && *xftDpi > 0) {
    const double scale = std::round(*xftDpi / kDesignDpi);
    return static_cast<int>(std::clamp(scale, double{kSmallestScale}, double{kLargestScale}));
  }
  return kSmallestScale;
}

std::optional<double> XftDpiFromResources(std::string_view resources) {
  std::optional<double> dpi;
  while (!resources.empty()) {
    const std::string_view line = NextLine(resources);
    const std::size_t colon = line.find(':');
    if (colon == line.npos || Trimmed(line.substr(0, colon)) != "Xft.dpi")
      continue;
    const std::string value(Trimmed(line.substr(colon + 1)));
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
