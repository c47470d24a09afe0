// The desktop's scale from a window's resolution, as a window system that gives each window (or
// each monitor) a DPI reports it: the same rule as Xft.dpi on an X desktop (DesktopScale.h).
#pragma once

#include <cstdint>

// The scale for a window shown at `dpi` dots an inch (96 is 1x); 1 when the DPI is unknown (0).
int DesktopScaleOfDpi(unsigned dpi);

// The scale after a change of resolution reported as one 32-bit word, the horizontal DPI in the
// low 16 bits and the vertical in the high ones (a window moved to another monitor): the
// horizontal one decides, as the frame's width is what has to fit.
int DesktopScaleOfDpiChange(std::uint32_t dpis);
