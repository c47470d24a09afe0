// The text calls of the drawing surface: a text's cell box, its glyphs and its size.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "toolkit/draw/Canvas.h"
#include "toolkit/text/GlyphCache.h"
#include "toolkit/text/TextFonts.h"
#include "toolkit/text/Utf8.h"

namespace {

// Positions are kept in 64 bits so that a text placed far off the surface cannot overflow.
using Coord = std::int64_t;

Coord WidthOf(GlyphCache& glyphs, std::string_view text) {
  Coord width = 0;
  for (std::size_t pos = 0; pos < text.size();)
    width += glyphs.Glyph(NextCodePoint(text, pos)).Advance;
  return width;
}

void FillClipped(TBitmap& bitmap, Coord left, Coord top, Coord right, Coord bottom, TColor color) {
  left = std::max<Coord>(left, 0);
  top = std::max<Coord>(top, 0);
  right = std::min<Coord>(right, bitmap.Width());
  bottom = std::min<Coord>(bottom, bitmap.Height());
  if (left >= right)
    return;
  for (Coord y = top; y < bottom; ++y) {
    TColor* row = bitmap.Row(static_cast<int>(y));
    std::fill(row + left, row + right, color);
  }
}

// coverage/255 of the way from `under` to `over`, each 8-bit channel rounded to nearest. Red and
// blue share one multiply in separate 16-bit lanes, green gets its own.
TColor Mix(TColor over, TColor under, std::uint32_t coverage) {
  constexpr std::uint32_t kRedBlue = 0x00FF00FF, kGreen = 0x0000FF00;
  const std::uint32_t rest = 255 - coverage;
  std::uint32_t rb = (over & kRedBlue) * coverage + (under & kRedBlue) * rest + 0x00800080;
  std::uint32_t g = (over & kGreen) * coverage + (under & kGreen) * rest + 0x00008000;
  rb = ((rb + ((rb >> 8) & kRedBlue)) >> 8) & kRedBlue;  // x / 255 as (x + x / 256) / 256
  g = ((g + ((g >> 8) & kGreen)) >> 8) & kGreen;
  return rb | g;
}

// Lays the glyph's coverage over the surface in `color`, the image's top-left at (left, top).
void BlendGlyph(TBitmap& bitmap, Coord left, Coord top, const GlyphImage& glyph, TColor color) {
  const Coord firstX = std::max<Coord>(0, -left);
  const Coord lastX = std::min<Coord>(glyph.Width, bitmap.Width() - left);
  const Coord firstY = std::max<Coord>(0, -top);
  const Coord lastY = std::min<Coord>(glyph.Height, bitmap.Height() - top);
  for (Coord gy = firstY; gy < lastY; ++gy) {
    const std::uint8_t* coverage = glyph.Coverage.data() + gy * glyph.Width;
    TColor* row = bitmap.Row(static_cast<int>(top + gy));
    for (Coord gx = firstX; gx < lastX; ++gx) {
      const std::uint32_t c = coverage[gx];
      TColor& pixel = row[left + gx];
      if (c == 255) {
        pixel = color;
      } else if (c != 0) {
        pixel = Mix(color, pixel, c);
      }
    }
  }
}

}  // namespace

void TCanvas::TextOut(int x, int y, std::string_view text) {
  TextFonts& fonts = TextFonts::Shared();
  GlyphCache& glyphs = fonts.For(Font);
  TBitmap& bitmap = *bitmap_;
  if (Brush.Style == TBrushStyle::bsSolid)
    FillClipped(bitmap, x, y, x + WidthOf(glyphs, text), Coord{y} + glyphs.CellHeight(),
                Brush.Color);

  Coord penX = x;
  const Coord baseline = Coord{y} + glyphs.Ascent();
  for (std::size_t pos = 0; pos < text.size();) {
    const GlyphImage& glyph = glyphs.Glyph(NextCodePoint(text, pos));
    BlendGlyph(bitmap, penX + glyph.Left, baseline - glyph.Top, glyph, Font.Color);
    penX += glyph.Advance;
  }
  fonts.TellCharactersWithoutFace();
  Changed();
}

int TCanvas::TextWidth(std::string_view text) {
  TextFonts& fonts = TextFonts::Shared();
  const Coord width = WidthOf(fonts.For(Font), text);
  fonts.TellCharactersWithoutFace();
  return static_cast<int>(std::min<Coord>(width, std::numeric_limits<int>::max()));
}

int TCanvas::TextHeight(std::string_view) {
  return TextFonts::Shared().For(Font).CellHeight();
}
