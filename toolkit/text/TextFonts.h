// The faces and glyph caches that every drawing surface's text calls share. A face name is
// looked up once and remembered; a face at one pixel size is opened once and keeps its glyphs.
// A character the chosen face lacks is drawn in the face fontconfig ranks best for it, chosen
// once per character, the way any desktop text stack links fonts; only a character no installed
// face has is left a box.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "toolkit/draw/Canvas.h"
#include "toolkit/text/FaceFinder.h"
#include "toolkit/text/GlyphCache.h"

class TTextFonts {
 public:
  static TTextFonts& Shared();

  // The glyph cache of the face chosen for the font's name, at the font's size, which takes the
  // characters that face lacks from others. When no face exists for the name, one with the
  // faceless cell that takes every character from others.
  // Raises Exception for a size that gives an em under 1 or over kLargestEm pixels.
  TGlyphCache& For(const TFont& font);

  // The first time a text has characters that no installed face has, says so on standard error
  // in one line that names them; once only, so that a machine without fonts is not flooded.
  void TellCharactersWithoutFace();

  // Forgets every face, cache and warning, and looks faces up with `finder` from now on.
  void UseFinder(TFaceFinder finder);

  // Glyphs rasterised by every cache since the last UseFinder.
  long Rasterised() const;

  static constexpr int kLargestEm = 2048;

 private:
  struct LastFont {
    std::string Name;
    int Size = 0;
    int PixelsPerInch = 0;
    TGlyphCache* Cache = nullptr;
  };

  TFaceFinder& Finder();
  const std::optional<TFaceLocation>& FaceFor(const std::string& name);
  // The cache of `face` (or the faceless one) at `em`, made on first use.
  TGlyphCache& CacheOf(const std::optional<TFaceLocation>& face, int em);
  // The cache at `em` of the face that has `character`, or null when none has it.
  TGlyphCache* FallbackFor(char32_t character, int em);

  std::optional<TFaceFinder> finder_;  // made on first use, so a finder set by UseFinder wins
  std::map<std::string, std::optional<TFaceLocation>> faces_;
  std::map<char32_t, std::optional<TFaceLocation>> fallbackFaces_;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<TGlyphCache>> caches_;
  LastFont last_;               // the game draws every text in one font: skip the look-ups for it
  std::u32string withoutFace_;  // met since the last text, until told
  bool toldWithoutFace_ = false;
};

// Pixels per em of a font: its size in points at its resolution, to the nearest whole pixel.
int EmPixels(const TFont& font);
