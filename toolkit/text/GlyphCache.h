// One face at one pixel size: its cell metrics as the Windows text engine computes them, and its
// glyphs, each rasterised once and kept, since the game draws the same few texts every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "toolkit/text/FaceFinder.h"

// A rasterised glyph: 8-bit coverage, 0 (background) to 255 (font colour), rows top first.
struct TGlyphImage {
  int Advance = 0;  // whole pixels from this glyph's pen position to the next one's
  int Left = 0;     // from the pen position to the image's left edge
  int Top = 0;      // from the baseline up to the image's top edge
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Coverage;
};

class TGlyphCache {
 public:
  // Where a character the face lacks is taken from: the cache of the face that has it, at the
  // same em, or null when no installed face has it. Whoever makes this cache owns that one and
  // keeps it as long as this.
  using Fallback = std::function<TGlyphCache*(char32_t)>;

  // Opens the face with an em of `emPixels`. Raises Exception if FreeType cannot read it.
  // A character the face lacks comes from `fallback`, else it is the face's missing-glyph box.
  TGlyphCache(const TFaceLocation& face, int emPixels, Fallback fallback = {});
  // Metrics for when no face for the text exists at all: the cell is one em high with the
  // baseline seven eighths of it down, as in Monapo, which stands in for the game's face.
  // Characters come from `fallback`; one no face has is a blank half an em wide (the width of a
  // digit in the game's face).
  explicit TGlyphCache(int emPixels, Fallback fallback = {});
  TGlyphCache(const TGlyphCache&) = delete;
  TGlyphCache& operator=(const TGlyphCache&) = delete;
  ~TGlyphCache();

  // From the OS/2 table's usWinAscent and usWinDescent scaled to the em and rounded; the
  // baseline lies `Ascent` pixels below the top of the cell.
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  int CellHeight() const { return ascent_ + descent_; }

  // The glyph for a Unicode code point, rasterised on first use (or taken from the fallback's).
  const TGlyphImage& Glyph(char32_t codePoint);
  // How many glyphs this cache has rasterised so far.
  long Rasterised() const { return rasterised_; }

 private:
  struct Face;
  TGlyphImage Rasterise(char32_t codePoint);

  std::unique_ptr<Face> face_;
  Fallback fallback_;
  int em_;
  int ascent_ = 0;
  int descent_ = 0;
  long rasterised_ = 0;
  std::unordered_map<char32_t, TGlyphImage> glyphs_;
};
