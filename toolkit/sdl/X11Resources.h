// What the X server's resource database says about a window's display.
#pragma once

#include <optional>

struct SDL_Window;

// The Xft.dpi resource of the X display the window is on; nothing when the window is not on X11
// or the database does not name it.
std::optional<double> XftDpiOfDisplay(SDL_Window* window);
