#include "toolkit/text/TextFonts.h"

#include <cmath>
#include <cstdint>
#include <iostream>

#include "toolkit/draw/Exception.h"

int EmPixels(const TFont& font) {
  const double pixels = std::round(static_cast<double>(font.Size) * font.PixelsPerInch / 72.0);
  if (!(pixels >= 1 && pixels <= TextFonts::kLargestEm))
    throw Exception("Font size " + std::to_string(font.Size) + " points at " +
                    std::to_string(font.PixelsPerInch) + " pixels per inch is out of range");
  return static_cast<int>(pixels);
}

TextFonts& TextFonts::Shared() {
  static TextFonts fonts;
  return fonts;
}

GlyphCache& TextFonts::For(const TFont& font) {
  if (last_.Cache && last_.Size == font.Size && last_.PixelsPerInch == font.PixelsPerInch &&
      last_.Name == font.Name)
    return *last_.Cache;

  const int em = EmPixels(font);
  const std::optional<FaceLocation>& face = FaceFor(font.Name);
  auto key = face ? std::tuple(face->File, face->Index, em) : std::tuple(std::string(), 0, em);
  auto& cache = caches_[key];
  if (!cache) {
    if (face) {
      cache = std::make_unique<GlyphCache>(*face, em);
    } else {
      cache = std::make_unique<GlyphCache>(em);
    }
  }
  last_ = {font.Name, font.Size, font.PixelsPerInch, cache.get()};
  return *cache;
}

const std::optional<FaceLocation>& TextFonts::FaceFor(const std::string& name) {
  auto found = faces_.find(name);
  if (found != faces_.end())
    return found->second;
  if (!finder_)
    finder_.emplace();
  const auto& face = faces_.emplace(name, finder_->Find(name)).first->second;
  if (!face && !toldNoFace_) {
    std::cerr << "No font face for \"" << name
              << "\" nor any stand-in with half-width katakana (such as Monapo from the "
                 "fonts-monapo package): texts are drawn without their letters.\n";
    toldNoFace_ = true;
  }
  return face;
}

void TextFonts::UseFinder(FaceFinder finder) {
  last_ = {};
  caches_.clear();
  faces_.clear();
  toldNoFace_ = false;
  finder_.emplace(std::move(finder));
}

long TextFonts::Rasterised() const {
  long total = 0;
  for (const auto& [key, cache] : caches_) total += cache->Rasterised();
  return total;
}
