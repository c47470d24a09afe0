#include "toolkit/sdl/X11Screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "toolkit/sdl/X11Properties.h"

namespace {

Display* X11DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  return info.info.x11.display;
}

// The 32-bit values of a property of the given type on `window` (longs, as Xlib hands them).
std::vector<long> Property(Display* display, Window window, const char* name, Atom type) {
  const Atom property = XInternAtom(display, name, True);
  if (property == None)
    return {};
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                         &count, &left, &data) == Success &&
      actualType == type && format == 32 && data != nullptr) {
    const auto* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data != nullptr)
    XFree(data);
  return values;
}

// What was last read of the screen. Fitting one window asks for the screen and the work area many
// times, each a round trip to the server; they change only with something the program learns of
// through an event, so one reading serves until the window system takes the next event.
struct TScreenReading {
  Display* display = nullptr;  // the display read; none when nothing is kept
  std::optional<TRect> screen;
  std::optional<std::optional<TRect>> workArea;
};

TScreenReading lastReading;

TScreenReading& ReadingOf(Display* display) {
  if (lastReading.display != display)
    lastReading = TScreenReading{display, std::nullopt, std::nullopt};
  return lastReading;
}

std::optional<TRect> ReadScreenArea(Display* display) {
  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border,
                    &depth))
    return std::nullopt;
  return Rect(0, 0, static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

void ForgetX11ScreenReading() {
  lastReading = TScreenReading{};
}

std::optional<TRect> X11ScreenArea(SDL_Window* window) {
  Display* display = X11DisplayOf(window);
  if (display == nullptr)
    return std::nullopt;
  TScreenReading& reading = ReadingOf(display);
  if (!reading.screen)
    reading.screen = ReadScreenArea(display);
  return reading.screen;
}

std::optional<TRect> X11WorkArea(SDL_Window* window) {
  Display* display = X11DisplayOf(window);
  if (display == nullptr)
    return std::nullopt;
  TScreenReading& reading = ReadingOf(display);
  if (!reading.workArea) {
    // Any client may have set these to anything: CurrentWorkArea checks them before use.
    const Window root = DefaultRootWindow(display);
    reading.workArea =
        CurrentWorkArea(Property(display, root, "_NET_WORKAREA", XA_CARDINAL),
                        Property(display, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL));
  }
  return *reading.workArea;
}

std::optional<bool> X11HasWindowManager(SDL_Window* window) {
  Display* display = X11DisplayOf(window);
  if (display == nullptr)
    return std::nullopt;
  return !Property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
              .empty();
}

std::optional<bool> X11HeldFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return std::nullopt;
  Display* display = info.info.x11.display;
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (fullScreen == None)
    return false;
  for (const long state : Property(display, info.info.x11.window, "_NET_WM_STATE", XA_ATOM))
    if (static_cast<Atom>(state) == fullScreen)
      return true;
  return false;
}

void WatchX11Screen(SDL_Window* window) {
  Display* display = X11DisplayOf(window);
  if (display == nullptr)
    return;
  // The root window's size is the screen's; other event masks this client chose are kept.
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, root, &attributes))
    return;
  XSelectInput(display, root, attributes.your_event_mask | StructureNotifyMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool IsX11ScreenSizeChange(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  return x.type == ConfigureNotify && x.xconfigure.window == DefaultRootWindow(x.xany.display);
}

bool IsX11WindowStateChange(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  return x.type == PropertyNotify &&
         x.xproperty.atom == XInternAtom(x.xany.display, "_NET_WM_STATE", True);
}
