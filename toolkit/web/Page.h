// The page around the program: its one <canvas> (the module's `canvas`), which shows one form,
// and its place for error messages.
#pragma once

#include <string>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Graphics.h"

namespace page {

// Gives the canvas `width` × `height` pixels, black, and returns the picture that stands for
// them. Raises Exception if the canvas already shows a form.
TBitmap& OpenCanvas(int width, int height);
// The picture of the opened canvas; raises Exception when none is open.
TBitmap& OpenedCanvas();
// The form is gone: the canvas may be opened again.
void CloseCanvas();

// Puts `area` of the picture on the canvas.
void Present(const TRect& area);

// Writes the message on the page, where the player sees it, and to the browser's console.
void ShowError(const std::string& caption, const std::string& text);

}  // namespace page
