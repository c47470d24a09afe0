#include "toolkit/text/TextFonts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "toolkit/draw/Exception.h"
#include "toolkit/text/Utf8.h"

int EmPixels(const TFont& font) {
  const double pixels = std::round(static_cast<double>(font.Size) * font.PixelsPerInch / 72.0);
  if (!(pixels >= 1 && pixels <= TTextFonts::kLargestEm))
    throw Exception("Font size " + std::to_string(font.Size) + " points at " +
                    std::to_string(font.PixelsPerInch) + " pixels per inch is out of range");
  return static_cast<int>(pixels);
}

TTextFonts& TTextFonts::Shared() {
  static TTextFonts fonts;
  return fonts;
}

TGlyphCache& TTextFonts::For(const TFont& font) {
  if (last_.Cache && last_.Size == font.Size && last_.PixelsPerInch == font.PixelsPerInch &&
      last_.Name == font.Name)
    return *last_.Cache;

  TGlyphCache& cache = CacheOf(FaceFor(font.Name), EmPixels(font));
  last_ = {font.Name, font.Size, font.PixelsPerInch, &cache};
  return cache;
}

TGlyphCache& TTextFonts::CacheOf(const std::optional<TFaceLocation>& face, int em) {
  auto key = face ? std::tuple(face->File, face->Index, em) : std::tuple(std::string(), 0, em);
  auto found = caches_.find(key);
  if (found != caches_.end())
    return *found->second;
  TGlyphCache::Fallback fallback = [this, em](char32_t c) { return FallbackFor(c, em); };
  auto cache = face ? std::make_unique<TGlyphCache>(*face, em, std::move(fallback))
                    : std::make_unique<TGlyphCache>(em, std::move(fallback));
  return *caches_.emplace(std::move(key), std::move(cache)).first->second;
}

TFaceFinder& TTextFonts::Finder() {
  if (!finder_)
    finder_.emplace();
  return *finder_;
}

const std::optional<TFaceLocation>& TTextFonts::FaceFor(const std::string& name) {
  auto found = faces_.find(name);
  if (found != faces_.end())
    return found->second;
  return faces_.emplace(name, Finder().Find(name)).first->second;
}

TGlyphCache* TTextFonts::FallbackFor(char32_t character, int em) {
  auto found = fallbackFaces_.find(character);
  if (found == fallbackFaces_.end()) {
    found = fallbackFaces_.emplace(character, Finder().FindFor(character)).first;
    if (!found->second)
      withoutFace_ += character;
  }
  if (!found->second)
    return nullptr;
  try {
    return &CacheOf(found->second, em);
  } catch (const Exception&) {
    // A font file that cannot be read is as good as none: this character has no face.
    found->second.reset();
    withoutFace_ += character;
    return nullptr;
  }
}

void TTextFonts::TellCharactersWithoutFace() {
  if (withoutFace_.empty())
    return;
  if (!toldWithoutFace_) {
    std::string named;
    for (char32_t c : withoutFace_) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      named += named.empty() ? "" : ", ";
      // Spaces and control characters would not show or would break the line: those are
      // named by their code only.
      if (c > 0x20 && (c < 0x7F || c > 0x9F)) {
        AppendUtf8(named, c);
        named += ' ';
      }
      named += code;
    }
    const std::string warning =
        "No installed font face has " + named +
        ": these and any other characters without a face are drawn as boxes without letters "
        "(Monapo, from the fonts-monapo package, has every character of the game).\n";
    std::fputs(warning.c_str(), stderr);
    toldWithoutFace_ = true;
  }
  withoutFace_.clear();
}

void TTextFonts::UseFinder(TFaceFinder finder) {
  last_ = {};
  caches_.clear();
  faces_.clear();
  fallbackFaces_.clear();
  withoutFace_.clear();
  toldWithoutFace_ = false;
  finder_.emplace(std::move(finder));
}

long TTextFonts::Rasterised() const {
  long total = 0;
  for (const auto& [key, cache] : caches_) total += cache->Rasterised();
  return total;
}
