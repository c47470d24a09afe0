#include "toolkit/text/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cstdint>
#include <string>
#include <utility>

#include "toolkit/draw/Exception.h"

struct TGlyphCache::Face {
  Face() = default;
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face() {
    if (Ft)
      FT_Done_Face(Ft);
    if (Library)
      FT_Done_FreeType(Library);
  }
  FT_Library Library = nullptr;
  FT_Face Ft = nullptr;
};

namespace {

// units × em ÷ unitsPerEm to the nearest whole pixel, halves rounded up.
int ScaleToPixels(long units, int emPixels, int unitsPerEm) {
  const std::int64_t twice = 2 * static_cast<std::int64_t>(units) * emPixels;
  return static_cast<int>((twice + unitsPerEm) / (2 * static_cast<std::int64_t>(unitsPerEm)));
}

int WholePixels(FT_Pos pos26dot6) {
  return static_cast<int>((pos26dot6 + 32) >> 6);
}

// Turns FreeType's bitmap, whatever its pixel mode and row direction, into 8-bit coverage.
void CopyCoverage(const FT_Bitmap& bitmap, TGlyphImage& glyph) {
  const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.num_grays > 1;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!gray && !mono)
    return;  // colour glyphs and subpixel modes are never asked for
  if (bitmap.width == 0 || bitmap.rows == 0)
    return;  // a space has an advance and no pixels

  glyph.Width = static_cast<int>(bitmap.width);
  glyph.Height = static_cast<int>(bitmap.rows);
  glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) * glyph.Height);
  // A negative pitch means the rows are stored bottom first.
  const unsigned char* top =
      bitmap.pitch >= 0 ? bitmap.buffer : bitmap.buffer - bitmap.pitch * (glyph.Height - 1);
  const int maxGray = gray ? bitmap.num_grays - 1 : 1;
  for (int y = 0; y < glyph.Height; ++y) {
    const unsigned char* row = top + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::uint8_t* out = glyph.Coverage.data() + static_cast<std::size_t>(y) * glyph.Width;
    for (int x = 0; x < glyph.Width; ++x) {
      const int value = mono ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x];
      out[x] = static_cast<std::uint8_t>(maxGray == 255 ? value : value * 255 / maxGray);
    }
  }
}

}  // namespace

TGlyphCache::TGlyphCache(const TFaceLocation& location, int emPixels, Fallback fallback)
    : face_(std::make_unique<Face>()), fallback_(std::move(fallback)), em_(emPixels) {
  if (FT_Init_FreeType(&face_->Library))
    throw Exception("FreeType could not be started");
  if (FT_New_Face(face_->Library, location.File.c_str(), location.Index, &face_->Ft))
    throw Exception("Font file cannot be read: " + location.File);
  FT_Face ft = face_->Ft;
  if (FT_Set_Pixel_Sizes(ft, static_cast<FT_UInt>(emPixels), static_cast<FT_UInt>(emPixels)))
    throw Exception("Font " + location.Family + " has no size of " + std::to_string(emPixels) +
                    " pixels");

  // The Windows text engine takes a cell from the OS/2 table's Windows ascent and descent; a
  // font without one falls back to its horizontal header.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent_ = ScaleToPixels(os2->usWinAscent, emPixels, ft->units_per_EM);
    descent_ = ScaleToPixels(os2->usWinDescent, emPixels, ft->units_per_EM);
  } else {
    ascent_ = ScaleToPixels(ft->ascender, emPixels, ft->units_per_EM);
    descent_ = ScaleToPixels(-ft->descender, emPixels, ft->units_per_EM);
  }
}

namespace {
// Monapo's baseline lies 896 of its 1024 units below the top of its cell.
constexpr int kFacelessAscentEighths = 7;
}  // namespace

TGlyphCache::TGlyphCache(int emPixels, Fallback fallback)
    : fallback_(std::move(fallback)),
      em_(emPixels),
      ascent_((kFacelessAscentEighths * emPixels + 4) / 8),
      descent_(emPixels - ascent_) {}

TGlyphCache::~TGlyphCache() = default;

const TGlyphImage& TGlyphCache::Glyph(char32_t codePoint) {
  auto found = glyphs_.find(codePoint);
  if (found != glyphs_.end())
    return found->second;
  return glyphs_.emplace(codePoint, Rasterise(codePoint)).first->second;
}

TGlyphImage TGlyphCache::Rasterise(char32_t codePoint) {
  TGlyphImage glyph;
  const FT_UInt index = face_ ? FT_Get_Char_Index(face_->Ft, codePoint) : 0;
  if (index == 0) {
    // Another face's glyph keeps its own advance and stands on this face's baseline.
    if (TGlyphCache* other = fallback_ ? fallback_(codePoint) : nullptr; other && other != this)
      return other->Glyph(codePoint);
    if (!face_) {
      glyph.Advance = (em_ + 1) / 2;
      return glyph;
    }
  }
  FT_Face ft = face_->Ft;
  // A character no face has gets this face's own missing-glyph box (glyph 0).
  if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT))
    return glyph;  // nothing drawn, no advance
  ++rasterised_;
  // With hinting the advance is already a whole number of pixels.
  glyph.Advance = WholePixels(ft->glyph->advance.x);
  if (ft->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL))
    return glyph;
  glyph.Left = ft->glyph->bitmap_left;
  glyph.Top = ft->glyph->bitmap_top;
  CopyCoverage(ft->glyph->bitmap, glyph);
  return glyph;
}
