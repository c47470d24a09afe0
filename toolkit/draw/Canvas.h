// A drawing surface on a bitmap, with the brush and font that drawing calls use.
// The brush and font stay as last set, from one call to the next.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Graphics.h"

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TFont {
  std::string Name = "Monapo";  // face family name, as fontconfig knows it
  TColor Color = clBlack;
  int Size = 9;            // in points
  int PixelsPerInch = 96;  // the resolution a size in points is turned into pixels at
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap& target) : bitmap_(&target) {}

  TBrush Brush;
  TFont Font;
  // Called after every drawing call that may have changed pixels.
  std::function<void()> OnChange;

  TBitmap& Bitmap() { return *bitmap_; }
  const TBitmap& Bitmap() const { return *bitmap_; }

  // Fills the rectangle (clipped to the surface) with the brush colour; a clear brush fills
  // nothing.
  void FillRect(const TRect& rect);

  // Copies `source` pixels of `from` onto `dest` of this surface: a plain source copy, clipped.
  // Both rectangles must have the same size.
  void CopyRect(const TRect& dest, const TCanvas& from, const TRect& source);

  // Draws UTF-8 text with the top-left corner of its cell box at (x, y): with a solid brush
  // the cell box is filled with the brush colour first, then the glyphs in the font colour.
  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);

 private:
  void Changed() {
    if (OnChange)
      OnChange();
  }

  TBitmap* bitmap_;
};
