// Fonts for the text tests: a private folder holding only the font files a test chooses, with a
// fontconfig set-up that sees nothing else, and direct reads of a font file's own tables.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "toolkit/text/FaceFinder.h"

// Font files of the Debian packages the set-up installs (fonts-monapo, fonts-ipafont-gothic)
// and of DejaVu Sans, which fontconfig itself depends on.
inline const std::filesystem::path kMonapo = "/usr/share/fonts/truetype/monapo/monapo.ttf";
inline const std::filesystem::path kIpaPGothic =
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
inline const std::filesystem::path kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontFolder {
 public:
  // Links each font file into a new temporary folder; raises if one is missing.
  explicit FontFolder(const std::vector<std::filesystem::path>& fonts);
  FontFolder(const FontFolder&) = delete;
  FontFolder& operator=(const FontFolder&) = delete;
  ~FontFolder();

  const std::filesystem::path& Path() const { return path_; }
  // The path fontconfig reports for one of the linked files.
  std::string FileOf(const std::filesystem::path& font) const;

  // A fonts.conf listing only this folder, with `extraRules` (fontconfig XML) added.
  std::string Configuration(const std::string& extraRules = "") const;
  TFaceFinder Finder(const std::string& extraRules = "") const;

 private:
  std::filesystem::path path_;
};

// A fontconfig rule that renames every face of `family` to `newName` as fonts are scanned, so
// a test can give a free font the name of a face this machine does not have.
std::string RenameFamilyRule(const std::string& family, const std::string& newName);

// What the font file itself says, read with FreeType apart from the code under test.
struct FontTables {
  int UnitsPerEm = 0;
  int WinAscent = 0;
  int WinDescent = 0;
  int HheaAscent = 0;
  int HheaDescent = 0;                   // positive, below the baseline
  std::map<char32_t, int> AdvanceUnits;  // from the hmtx table, for the characters asked for
};
FontTables ReadFontTables(const std::filesystem::path& font, const std::u32string& characters);

// units × em ÷ unitsPerEm to the nearest whole pixel.
int ScaledPixels(int units, int emPixels, int unitsPerEm);
