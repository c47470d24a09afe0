// Xlib's own handlers print and then call exit(), which runs the static destructors; the
// application object's destructor destroys its windows through SDL, and SDL waits on the dead
// connection for ever, spinning. These handlers write their line with write(2) and leave with
// _exit(), which runs nothing that could reach the display.
#include "toolkit/sdl/DisplayLoss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <unistd.h>
#include <wayland-client-core.h>

#include <string>

namespace {

constexpr int kFailure = 1;

[[noreturn]] void EndWith(const std::string& reason) {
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

constexpr const char* kLostConnection = "lost the connection to the display";

int OnLostConnection(Display*) {
  EndWith(kLostConnection);
}

int OnRefusedRequest(Display* display, XErrorEvent* error) {
  // The text comes from Xlib's error database on this machine, not from the server.
  char text[256] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  EndWith("the display refused a request (" + std::string(text) + ", request " +
          std::to_string(error->request_code) + ")");
}

}  // namespace

void EndProgramWhenTheDisplayFails() {
  XSetIOErrorHandler(OnLostConnection);
  XSetErrorHandler(OnRefusedRequest);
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
    EndWith(kLostConnection);
}
