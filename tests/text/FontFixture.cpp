/*
 * Confines fontconfig look-ups to a temporary folder of symbolic links, so a test decides which
 * faces exist. Configuration names that folder in XML, Finder builds a finder from it, and FileOf
 * gives the path to expect back. ReadFontTables opens a font directly, and ScaledPixels turns its
 * units into expected pixels. Found paths stop working once the FontFolder is destroyed.
 */
#include "tests/text/FontFixture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

FontFolder::FontFolder(const std::vector<fs::path>& fonts) {
  std::string pattern = (fs::temp_directory_path() / "quilvane-fonts-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so pattern then holds the real folder name.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
  for (const fs::path& font : fonts) {
    if (!fs::exists(font))
      throw std::runtime_error(font.string() + " is missing: run tools/setup to install it");
    // Keeps the file name, which FileOf relies on; two fonts sharing one would make this throw.
    fs::create_symlink(font, path_ / font.filename());
  }
}

FontFolder::~FontFolder() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string FontFolder::FileOf(const fs::path& font) const {
  return (path_ / font.filename()).string();
}

std::string FontFolder::Configuration(const std::string& extraRules) const {
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
         "<fontconfig>\n<dir>" +
         path_.string() + "</dir>\n<cachedir>" + (path_ / "cache").string() + "</cachedir>\n" +
         extraRules + "</fontconfig>\n";
}

TFaceFinder FontFolder::Finder(const std::string& extraRules) const {
  return TFaceFinder::FromConfiguration(Configuration(extraRules));
}

std::string RenameFamilyRule(const std::string& family, const std::string& newName) {
  // Acts while fonts are scanned, so matching sees the new name alone.
  return "<match target=\"scan\"><test name=\"family\"><string>" + family +
         "</string></test><edit name=\"family\" mode=\"assign_replace\"><string>" + newName +
         "</string></edit></match>\n";
}

FontTables ReadFontTables(const fs::path& font, const std::u32string& characters) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, font.c_str(), 0, &face))
    throw std::runtime_error("cannot open " + font.string());
  FontTables tables;
  tables.UnitsPerEm = face->units_per_EM;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    tables.WinAscent = os2->usWinAscent;
    tables.WinDescent = os2->usWinDescent;
  }
  if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
    tables.HheaAscent = hhea->Ascender;
    // The file stores depths below the baseline as negative: -246 becomes 246.
    tables.HheaDescent = -hhea->Descender;
  }
  // A character the font lacks maps to glyph 0 and records that glyph's advance.
  for (char32_t c : characters) {
    FT_Fixed advance = 0;
    // Unscaled: the advance width exactly as the hmtx table stores it, in font units.
    FT_Get_Advance(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE, &advance);
    tables.AdvanceUnits[c] = static_cast<int>(advance);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return tables;
}

int ScaledPixels(int units, int emPixels, int unitsPerEm) {
  // Halves round up: 1024 units at 35 pixels and 2048 per em give 17.5, so 18.
  return static_cast<int>(std::floor(static_cast<double>(units) * emPixels / unitsPerEm + 0.5));
}
