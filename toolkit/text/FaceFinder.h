// Chooses the font file for a face name with fontconfig. The game asks for "ＭＳ Ｐゴシック";
// where a machine lacks it, free stand-ins that share its cell and widths are taken instead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Where a chosen face lives: a font file and the face's index inside it.
struct FaceLocation {
  std::string File;
  int Index = 0;
  std::string Family;  // the first family name the font gives itself
};

class FaceFinder {
 public:
  // Uses the fonts of the machine, through their caches: those of the usual font folders (and of
  // any added in the administrator's or the user's fonts.conf), or the machine's full fontconfig
  // set-up where the environment names one or the usual folders hold no face at all.
  FaceFinder();
  // Uses only the given fonts.conf text (its <dir> elements say which fonts exist).
  // Raises Exception if the text cannot be parsed.
  static FaceFinder FromConfiguration(std::string_view fontsConf);

  FaceFinder(FaceFinder&&) noexcept;
  FaceFinder& operator=(FaceFinder&&) noexcept;
  ~FaceFinder();

  // The face for `name`, trying in turn:
  //   1. a face whose family is `name` (with "ＭＳ Ｐゴシック" and "MS PGothic" standing for
  //      each other, as the two names of one face);
  //   2. Monapo, which has that face's 35-pixel cell at 26 points and nearly all its widths;
  //   3. IPAPGothic;
  //   4. any scalable face covering the half-width katakana U+FF61 to U+FF9F.
  // Families are matched by their own names only: fontconfig's aliases are not followed, since
  // they send any unknown name to some default face. Empty when none of these exists.
  std::optional<FaceLocation> Find(std::string_view name);

  // The face fontconfig ranks best for showing `character` in a sans-serif text, among the
  // scalable faces that have it; colour faces, which hold pictures rather than outlines, are
  // passed over. Empty when no such face is installed. Ranks with the machine's full set-up
  // (read on the first call, when only the usual folders were), or the one given.
  std::optional<FaceLocation> FindFor(char32_t character);

 private:
  struct Config;
  explicit FaceFinder(std::unique_ptr<Config> config);

  std::unique_ptr<Config> config_;
  bool standardFoldersOnly_ = false;  // loaded the usual folders only, not the full set-up
};
