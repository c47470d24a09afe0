// The faces and glyph caches that every drawing surface's text calls share. A face name is
// looked up once and remembered; a face at one pixel size is opened once and keeps its glyphs.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "toolkit/draw/Canvas.h"
#include "toolkit/text/FaceFinder.h"
#include "toolkit/text/GlyphCache.h"

class TextFonts {
 public:
  static TextFonts& Shared();

  // The glyph cache of the face chosen for the font's name, at the font's size. When no face
  // exists at all, one without glyphs, after saying so once on standard error.
  // Raises Exception for a size that gives an em under 1 or over kLargestEm pixels.
  GlyphCache& For(const TFont& font);

  // Forgets every face, cache and warning, and looks faces up with `finder` from now on.
  void UseFinder(FaceFinder finder);

  // Glyphs rasterised by every cache since the last UseFinder.
  long Rasterised() const;

  static constexpr int kLargestEm = 2048;

 private:
  struct LastFont {
    std::string Name;
    int Size = 0;
    int PixelsPerInch = 0;
    GlyphCache* Cache = nullptr;
  };

  const std::optional<FaceLocation>& FaceFor(const std::string& name);

  std::optional<FaceFinder> finder_;  // made on first use, so a finder set by UseFinder wins
  std::map<std::string, std::optional<FaceLocation>> faces_;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<GlyphCache>> caches_;
  LastFont last_;  // the game draws every text in one font: skip the look-ups for it
  bool toldNoFace_ = false;
};

// Pixels per em of a font: its size in points at its resolution, to the nearest whole pixel.
int EmPixels(const TFont& font);
