// The text calls of the drawing surface, drawn from the glyph set. A font the set lacks is an
// error; a character the set lacks is drawn as nothing, half an em wide.
#include <algorithm>
#include <limits>
#include <string>

#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Coverage.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/glyphset/GlyphSet.h"
#include "toolkit/text/Utf8.h"

namespace {

// Returns a reference to an element of GlyphSetFaces(), and `last` keeps its address between
// calls, so the faces must stay in place once text has been drawn or measured.
const TSetFace& FaceFor(const TFont& font) {
  static const TSetFace* last = nullptr;  // the game draws every text in one font
  if (last && last->Name == font.Name && last->Size == font.Size &&
      last->PixelsPerInch == font.PixelsPerInch)
    return *last;
  for (const TSetFace& face : GlyphSetFaces())
    if (face.Name == font.Name && face.Size == font.Size &&
        face.PixelsPerInch == font.PixelsPerInch)
      return *(last = &face);
  throw Exception("No glyphs were prepared for the font \"" + font.Name + "\" at " +
                  std::to_string(font.Size) + " points");
}

TSetGlyph GlyphOf(const TSetFace& face, char32_t codePoint) {
  // Binary search: the glyphs of a face must be sorted by ascending CodePoint. It stops at the
  // first glyph not below the wanted one, hence the equality test that follows.
  const auto found = std::lower_bound(
      face.Glyphs.begin(), face.Glyphs.end(), codePoint,
      [](const TSetGlyph& glyph, char32_t wanted) { return glyph.CodePoint < wanted; });
  if (found != face.Glyphs.end() && found->CodePoint == codePoint)
    return *found;
  // Points to pixels at 72 to the inch, with 36 added to round to nearest: 10 points at 96 pixels
  // per inch give 996 / 72 = 13, and the blank advances 7.
  const int em = (face.Size * face.PixelsPerInch + 36) / 72;
  return TSetGlyph{codePoint, static_cast<std::int16_t>((em + 1) / 2), 0, 0, 0, 0, 0};
}

Coord WidthOf(const TSetFace& face, std::string_view text) {
  Coord width = 0;
  // NextCodePoint moves `pos` on past the character it reads; the loop has no other step.
  for (std::size_t pos = 0; pos < text.size();)
    width += GlyphOf(face, NextCodePoint(text, pos)).Advance;
  return width;
}

}  // namespace

void TCanvas::TextOut(int x, int y, std::string_view text) {
  const TSetFace& face = FaceFor(Font);
  TBitmap& bitmap = *bitmap_;
  // The background goes down before any glyph, or it would cover them.
  if (Brush.Style == TBrushStyle::bsSolid)
    FillClipped(bitmap, x, y, x + WidthOf(face, text), Coord{y} + face.CellHeight, Brush.Color);

  Coord penX = x;
  for (std::size_t pos = 0; pos < text.size();) {
    const TSetGlyph glyph = GlyphOf(face, NextCodePoint(text, pos));
    BlendCoverage(bitmap, penX + glyph.Left, Coord{y} + glyph.Top,
                  face.Coverage.data() + glyph.CoverageStart, glyph.Width, glyph.Height,
                  Font.Color);
    penX += glyph.Advance;
  }
  Changed();
}

int TCanvas::TextWidth(std::string_view text) {
  // Summed as Coord and capped at the largest int, so that the cast cannot overflow.
  const Coord width = WidthOf(FaceFor(Font), text);
  return static_cast<int>(std::min<Coord>(width, std::numeric_limits<int>::max()));
}

int TCanvas::TextHeight(std::string_view) {
  return FaceFor(Font).CellHeight;
}
