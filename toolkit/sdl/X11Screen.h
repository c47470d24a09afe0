// What the X server itself says about a window's screen. SDL 2 reads a display's size once, at
// start-up, and never again after an outside mode change (a laptop leaving a large monitor); the
// X server knows the size the screen has now.
#pragma once

#include <optional>

#include "toolkit/draw/Graphics.h"

struct SDL_Window;
union SDL_Event;

// The whole screen of the window's X display as it is now (the root window's geometry, which
// follows RandR's size changes); nothing when the window is not an X window. "Now" is as of the
// event the window system took last: this and X11WorkArea read the server once, and again only
// after ForgetX11ScreenReading.
std::optional<TRect> X11ScreenArea(SDL_Window* window);

// The window manager's work area on the current desktop (_NET_WORKAREA); nothing where no window
// manager names one or the window is not an X window.
std::optional<TRect> X11WorkArea(SDL_Window* window);

// Drops what X11ScreenArea and X11WorkArea read: called as each event is taken, since the screen
// and the work area only change with something the program hears of through an event.
void ForgetX11ScreenReading();

// Whether a window manager runs on the window's X display (it names its check window on the
// root window); nothing when the window is not an X window.
std::optional<bool> X11HasWindowManager(SDL_Window* window);

// Whether the window manager holds the window full screen now (its _NET_WM_STATE says so); nothing
// when the window is not an X window. SDL 2 keeps what it asked for, not what the window manager
// did.
std::optional<bool> X11HeldFullScreen(SDL_Window* window);

// Asks the X server to tell when the screen's size changes, and has SDL hand on what X tells as
// window-system events (the two functions below tell them apart). Nothing happens off X11.
void WatchX11Screen(SDL_Window* window);

// Whether the event is the X server telling that the screen's size changed.
bool IsX11ScreenSizeChange(const SDL_Event& event);

// Whether the event is the window manager changing a window's state (full screen among it).
bool IsX11WindowStateChange(const SDL_Event& event);
