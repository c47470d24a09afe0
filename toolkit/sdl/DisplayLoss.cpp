// The program's end when its display is lost: one line written with write(2), then _exit(),
// which runs nothing that could reach the display (see DisplayLoss.h).
#include "toolkit/sdl/DisplayLoss.h"

#include <SDL_syswm.h>
#include <errno.h>
#include <unistd.h>
#include <wayland-client-core.h>

#include <string>

namespace {

constexpr int kFailure = 1;

}  // namespace

void EndProgramForLostDisplay(const std::string& reason) {
  const std::string line = std::string(program_invocation_short_name) + ": " + reason + "\n";
  for (std::size_t written = 0; written < line.size();) {
    const ssize_t n = write(STDERR_FILENO, line.data() + written, line.size() - written);
    if (n <= 0 && errno != EINTR)
      break;
    if (n > 0)
      written += static_cast<std::size_t>(n);
  }
  _exit(kFailure);
}

void EndProgramIfTheDisplayWasLost(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_WAYLAND)
    return;
  // Once a Wayland connection has failed (the compositor closed it, or ended it over a protocol
  // error), it keeps the failure's error number; a live one has none.
  if (wl_display_get_error(info.info.wl.display) != 0)
    EndProgramForLostDisplay(kLostDisplay);
}
