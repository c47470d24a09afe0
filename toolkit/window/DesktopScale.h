// The whole-number scale a window is shown at, and the scale the desktop itself asks for. A
// desktop says how large it wants things drawn in two places: GDK_SCALE in the environment (set
// by GNOME and by players who want it), and Xft.dpi in the X resource database (96 is 1x).
#pragma once

#include <optional>
#include <string_view>

// Every pixel of a frame becomes a scale x scale block of the window; beyond 8 a 360-pixel frame
// is wider than any screen in use.
constexpr int kSmallestScale = 1;
constexpr int kLargestScale = 8;
// The resolution the frame is designed for.
constexpr int kDesignDpi = 96;

// The desktop's scale: GDK_SCALE when it is a whole number of 1 or more, else Xft.dpi / 96
// rounded, else 1; kept within 1 to 8. `gdkScale` is the variable's value (null when unset).
int DesktopScaleFrom(const char* gdkScale, std::optional<double> xftDpi);

// The Xft.dpi value of an X resource database written out as text (one "name:\tvalue" a line,
// as the X server keeps it in the root window's RESOURCE_MANAGER property), if it names one.
std::optional<double> XftDpiFromResources(std::string_view resources);
