// The page around the program: its one <canvas> (the module's `canvas`), which shows one form,
// and its place for error messages. The canvas's picture is kept in the canvas's own pixel
// order, so a paint converts each pixel once, as it copies it.
#pragma once

#include <string>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Graphics.h"

namespace page {

// Gives the canvas `width` × `height` pixels, black. Raises Exception if it already shows a form.
void OpenCanvas(int width, int height);
// The form is gone: the canvas may be opened again.
void CloseCanvas();

// The canvas's rectangle, clipped from `area`; empty when no canvas is open.
TRect CanvasArea(const TRect& area);

// Copies the part of `picture`, placed at (left, top) of the canvas, that lies in `area`.
void CopyToCanvas(const TBitmap& picture, int left, int top, const TRect& area);
// Shows `area` of the canvas's picture on the page.
void Present(const TRect& area);

// For a player with a screen reader: says `announcement` through the page's polite live region,
// even when it is the same as the last one (nothing when it is empty), and makes `summary` the
// canvas's description. A page without those elements stays silent.
void Announce(const std::string& announcement, const std::string& summary);

// Takes away the page's listeners that the script registered for `owner` (Module.qvListeners, a
// map of owners to the function that removes theirs), if any are left.
void StopListening(const void* owner);

// Writes the message on the page, where the player sees it, and to the browser's console.
void ShowError(const std::string& caption, const std::string& text);

}  // namespace page
