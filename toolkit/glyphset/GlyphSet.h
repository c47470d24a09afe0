// Text without a font engine: every glyph the game's texts need, rasterised ahead of time by the
// desktop text code and kept as data. The browser build draws all its text from this set, so on
// the machine that built it the browser's frames equal the desktop's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// One glyph as the desktop drew it: where its coverage lies from the pen position at the top of
// the text's cell box, and how far the pen moves on.
struct TSetGlyph {
  char32_t CodePoint;
  std::int16_t Advance;
  std::int16_t Left;  // from the pen position to the mask's left edge
  std::int16_t Top;   // from the top of the cell box to the mask's top edge
  std::uint16_t Width;
  std::uint16_t Height;
  std::uint32_t CoverageStart;  // into the face's coverage bytes, Width × Height of them
};

// The glyphs of one font: a face name, size and resolution as a TFont names them.
struct TSetFace {
  std::string_view Name;
  int Size;
  int PixelsPerInch;
  int CellHeight;
  std::span<const TSetGlyph> Glyphs;  // by code point, ascending
  std::span<const std::uint8_t> Coverage;
};

// The set, generated when the program is built.
std::span<const TSetFace> GlyphSetFaces();
