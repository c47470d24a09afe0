// Where a text of the screens stands: its cell box in the screen font, as far as it lies in the
// frame (the stand-in faces' half-width katakana run a little wider than the positions were laid
// out for).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Canvas.h"
#include "view/Screen.h"

inline TRect TextCell(int x, int y, std::string_view text) {
  TBitmap scratch(1, 1);
  TCanvas canvas(scratch);
  canvas.Font.Name = std::string(SCREEN_FONT_FACE);
  canvas.Font.Size = SCREEN_FONT_SIZE;
  return Rect(x, y, std::min(x + canvas.TextWidth(text), FRAME_WIDTH),
              std::min(y + canvas.TextHeight(text), FRAME_HEIGHT));
}
