#include "toolkit/sdl/X11Resources.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "toolkit/window/DesktopScale.h"

std::optional<double> XftDpiOfDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return std::nullopt;
  // The database as the server held it when SDL connected: read without a round trip.
  const char* resources = XResourceManagerString(info.info.x11.display);
  if (resources == nullptr)
    return std::nullopt;
  return XftDpiFromResources(resources);
}
