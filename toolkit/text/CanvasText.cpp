// The text calls of the drawing surface: a text's cell box, its glyphs and its size.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Coverage.h"
#include "toolkit/text/GlyphCache.h"
#include "toolkit/text/TextFonts.h"
#include "toolkit/text/Utf8.h"

namespace {

Coord WidthOf(TGlyphCache& glyphs, std::string_view text) {
  Coord width = 0;
  for (std::size_t pos = 0; pos < text.size();)
    width += glyphs.Glyph(NextCodePoint(text, pos)).Advance;
  return width;
}

}  // namespace

void TCanvas::TextOut(int x, int y, std::string_view text) {
  TTextFonts& fonts = TTextFonts::Shared();
  TGlyphCache& glyphs = fonts.For(Font);
  TBitmap& bitmap = *bitmap_;
  if (Brush.Style == TBrushStyle::bsSolid)
    FillClipped(bitmap, x, y, x + WidthOf(glyphs, text), Coord{y} + glyphs.CellHeight(),
                Brush.Color);

  Coord penX = x;
  const Coord baseline = Coord{y} + glyphs.Ascent();
  for (std::size_t pos = 0; pos < text.size();) {
    const TGlyphImage& glyph = glyphs.Glyph(NextCodePoint(text, pos));
    BlendCoverage(bitmap, penX + glyph.Left, baseline - glyph.Top, glyph.Coverage.data(),
                  glyph.Width, glyph.Height, Font.Color);
    penX += glyph.Advance;
  }
  fonts.TellCharactersWithoutFace();
  Changed();
}

int TCanvas::TextWidth(std::string_view text) {
  TTextFonts& fonts = TTextFonts::Shared();
  const Coord width = WidthOf(fonts.For(Font), text);
  fonts.TellCharactersWithoutFace();
  return static_cast<int>(std::min<Coord>(width, std::numeric_limits<int>::max()));
}

int TCanvas::TextHeight(std::string_view) {
  return TTextFonts::Shared().For(Font).CellHeight();
}
