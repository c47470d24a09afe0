// quilvane-glyphset OUT.cpp: draws every character the game's texts can hold in the game's font
// with the desktop text code, reads each glyph back off the surface and writes the set as C++
// source for the browser build (see toolkit/glyphset/GlyphSet.h).
//
// A glyph drawn in white on black with a clear brush leaves its coverage in every channel of
// every pixel, so reading the surface gives exactly the masks the desktop lays over its frames,
// whichever face the desktop picked for each character.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Exception.h"
#include "view/Screen.h"

namespace {

struct Range {
  char32_t First, Last;
};
// The characters the game's texts are made of: printable ASCII and the half-width katakana.
constexpr Range kCharacters[] = {{0x20, 0x7E}, {0xFF61, 0xFF9F}};

struct Glyph {
  char32_t CodePoint = 0;
  int Advance = 0, Left = 0, Top = 0, Width = 0, Height = 0;
  std::size_t CoverageStart = 0;
};

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// A C++ string literal of any bytes.
std::string Literal(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (unsigned char b : bytes) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out + "\"";
}

// Draws `c` with the pen at (margin, margin) and keeps the smallest box around its coverage.
Glyph Capture(TCanvas& canvas, char32_t c, int margin, std::vector<std::uint8_t>& coverage) {
  TBitmap& surface = canvas.Bitmap();
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Brush.Color = clBlack;
  canvas.FillRect(Rect(0, 0, surface.Width(), surface.Height()));
  canvas.Brush.Style = TBrushStyle::bsClear;
  const std::string text = Utf8(c);
  canvas.TextOut(margin, margin, text);

  Glyph glyph;
  glyph.CodePoint = c;
  glyph.Advance = canvas.TextWidth(text);
  int left = surface.Width(), top = surface.Height(), right = 0, bottom = 0;
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      const TColor pixel = surface.Pixel(x, y);
      if (RedOf(pixel) != GreenOf(pixel) || RedOf(pixel) != BlueOf(pixel))
        throw Exception("The glyph of U+" + std::to_string(c) + " is not a plain coverage mask");
      if (pixel == clBlack)
        continue;
      if (x == 0 || y == 0 || x == surface.Width() - 1 || y == surface.Height() - 1)
        throw Exception("The glyph of U+" + std::to_string(c) + " reaches the surface's edge");
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  if (left >= right)
    return glyph;  // a space: an advance and nothing to draw
  glyph.Left = left - margin;
  glyph.Top = top - margin;
  glyph.Width = right - left;
  glyph.Height = bottom - top;
  glyph.CoverageStart = coverage.size();
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      coverage.push_back(static_cast<std::uint8_t>(BlueOf(surface.Pixel(x, y))));
  return glyph;
}

void Write(std::ostream& out, const TFont& font, int cellHeight, const std::vector<Glyph>& glyphs,
           const std::vector<std::uint8_t>& coverage) {
  out << "// Written by quilvane-glyphset when the program was built: do not edit.\n"
         "#include \"toolkit/glyphset/GlyphSet.h\"\n\n"
         "namespace {\n\n"
         "constexpr std::uint8_t kCoverage[] = {";
  for (std::size_t i = 0; i < coverage.size(); ++i)
    out << (i % 24 == 0 ? "\n    " : " ") << static_cast<int>(coverage[i]) << ",";
  out << "\n};\n\nconstexpr TSetGlyph kGlyphs[] = {\n";
  for (const Glyph& g : glyphs)
    out << "    {" << static_cast<unsigned long>(g.CodePoint) << ", " << g.Advance << ", " << g.Left
        << ", " << g.Top << ", " << g.Width << ", " << g.Height << ", " << g.CoverageStart
        << "},\n";
  out << "};\n\nconstexpr TSetFace kFaces[] = {\n    {" << Literal(font.Name) << ", " << font.Size
      << ", " << font.PixelsPerInch << ", " << cellHeight << ", kGlyphs, kCoverage},\n};\n\n"
      << "}  // namespace\n\n"
         "std::span<const TSetFace> GlyphSetFaces() {\n  return kFaces;\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quilvane-glyphset OUT.cpp\n";
    return 2;
  }
  try {
    TBitmap surface(1, 1);
    TCanvas canvas(surface);
    canvas.Font.Name = std::string(SCREEN_FONT_FACE);
    canvas.Font.Size = SCREEN_FONT_SIZE;
    canvas.Font.Color = clWhite;
    const int cellHeight = canvas.TextHeight("");
    // Room for a glyph reaching a whole cell beyond its box on any side.
    const int margin = 2 * cellHeight;
    TBitmap work(4 * cellHeight + 2 * margin, cellHeight + 2 * margin);
    TCanvas drawing(work);
    drawing.Font = canvas.Font;

    std::vector<Glyph> glyphs;
    std::vector<std::uint8_t> coverage;
    for (const Range& range : kCharacters)
      for (char32_t c = range.First; c <= range.Last; ++c)
        glyphs.push_back(Capture(drawing, c, margin, coverage));

    std::ofstream out(argv[1]);
    Write(out, canvas.Font, cellHeight, glyphs, coverage);
    if (!out.flush())
      throw Exception(std::string("Cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "quilvane-glyphset: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
