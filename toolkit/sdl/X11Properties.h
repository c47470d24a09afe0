// The values other X clients leave on the root window for the game to read: the window manager's
// work areas and current desktop. Any client may set these to anything (a pager, a script, a
// broken window manager), and Xlib hands 32-bit values back as longs, sign-extended, so a
// desktop number of 0xFFFFFFFF arrives as -1. Nothing here is believed until it is checked; what
// is out of range is ignored. Plain arithmetic on the values, without Xlib, so that it can be
// tested on its own.
#pragma once

#include <optional>
#include <span>

#include "toolkit/draw/Graphics.h"

// The work area of the current desktop from _NET_WORKAREA (x, y, width and height for each
// desktop, in order) and _NET_CURRENT_DESKTOP (one number; desktop 0 when it is missing).
// Nothing when the desktop is not in the list, or its area is not one that an X screen can have
// (a corner left of or above the screen, no width or height, past X's 16-bit coordinates).
std::optional<TRect> CurrentWorkArea(std::span<const long> workAreas,
                                     std::span<const long> currentDesktop);
