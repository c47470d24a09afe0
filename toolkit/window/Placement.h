// Where a form's window goes on the screen and where its frame goes in the window: plain
// arithmetic on sizes and rectangles, the same on every window system. Each back end reads the
// sizes from its own window system and asks these.
#pragma once

#include <optional>

#include "toolkit/draw/Graphics.h"
#include "toolkit/window/Presentation.h"

// The window frame's thickness on each side (the title bar is the top); all 0 where the window
// system draws none or does not say.
struct TBorders {
  int Top = 0;
  int Left = 0;
  int Bottom = 0;
  int Right = 0;
  bool operator==(const TBorders&) const = default;
};

// The frame as the window system tells it, where another program may have set it (on X the window
// manager's _NET_FRAME_EXTENTS, which any client can write): believed only when no side is
// negative and the frame alone fits within `screen` (a screen of no size: within X's 16-bit
// coordinates); no frame otherwise.
TBorders BelievableBorders(const TBorders& told, TSize screen);

// The largest whole scale, from kSmallestScale to kLargestScale, at which a client area of
// `client` pixels, enlarged, plus `borders` fits within `room`; kSmallestScale when even that
// does not fit.
int LargestFittingScale(TSize client, const TBorders& borders, TSize room);

// The outer corner of a window of `outer` size that wants its corner at `wanted`, moved only as
// far as needed to lie on `usable`. A window larger than the area goes to the area's top-left
// corner, so that its top-left part is the part on the screen.
TPoint OuterCornerOnArea(TPoint wanted, TSize outer, const TRect& usable);

// Whether a window still lies where it was last put: its outer corner, now at `present` with a
// frame of `borders`, was asked for at `placed` when its frame was `placedBorders`. A window
// manager that adds its frame after that either puts the frame's corner there or keeps the client
// area where it was asked for (the frame then grows up and left of it): both count as not moved.
// Anything else is a move by the player (or the window manager on the player's behalf).
bool StillWherePlaced(TPoint present, const TBorders& borders, TPoint placed,
                      const TBorders& placedBorders);

// Full screen: the frame at the largest scale that fits the window, centred; a frame larger than
// the window has its corner on the window's corner, never left of or above it.
TPlacement FullScreenPlacement(TSize frame, TSize window);

// The rectangle of the window that shows `area` of the frame.
TRect OnWindow(const TRect& area, const TPlacement& placement);

// The part of `area` of a `frame`-sized picture that a presenter can draw on a window surface of
// `surface` size: only whole enlarged frame pixels that lie on the surface, cut on all four
// sides. Empty when nothing of the area is on the surface.
TRect VisibleFrameArea(const TRect& area, TSize frame, const TPlacement& placement, TSize surface);

// The part of a screen that windows may cover: the window manager's work area where it names one
// that overlaps the screen (panels and docks left out), else the whole screen.
TRect UsableArea(const TRect& screen, const std::optional<TRect>& workArea);
