// Chooses the font file for a face name with fontconfig. The game asks for "ＭＳ Ｐゴシック";
// where a machine lacks it, free stand-ins that share its cell and widths are taken instead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Fontconfig's set-up, known here only by name.
typedef struct _FcConfig FcConfig;

// Where a chosen face lives: a font file and the face's index inside it.
struct TFaceLocation {
  std::string File;
  int Index = 0;
  std::string Family;  // the first family name the font gives itself
};

class TFaceFinder {
 public:
  // Reads the machine's whole fontconfig set-up (or the one the environment names), as
  // FcInitLoadConfigAndFonts does; answers null when it cannot.
  using SetUpLoader = FcConfig* (*)();

  // Uses the fonts of the machine, through their caches: those of the usual font folders (and of
  // any added in the administrator's or the user's fonts.conf), or the machine's full fontconfig
  // set-up where the environment names one or the usual folders hold no face at all. The full
  // set-up is read once, when a look-up needs it (see Find and FindFor); if it cannot be read,
  // the usual folders stay in use.
  TFaceFinder();
  // Uses only the given fonts.conf text (its <dir> elements say which fonts exist). With a
  // `fullSetUp`, that text stands for the usual folders: the set-up it reads takes over, once, when
  // a look-up needs more (see Find and FindFor). Raises Exception if the text cannot be parsed.
  static TFaceFinder FromConfiguration(std::string_view fontsConf, SetUpLoader fullSetUp = nullptr);
  // The loader the default constructor uses: FcInitLoadConfigAndFonts.
  static FcConfig* MachineSetUp();

  TFaceFinder(TFaceFinder&&) noexcept;
  TFaceFinder& operator=(TFaceFinder&&) noexcept;
  ~TFaceFinder();

  // The face for `name`, trying in turn:
  //   1. a face whose family is `name` (with "ＭＳ Ｐゴシック" and "MS PGothic" standing for
  //      each other, as the two names of one face);
  //   2. Monapo, which has that face's 35-pixel cell at 26 points and nearly all its widths;
  //   3. IPAPGothic;
  //   4. any scalable face covering the half-width katakana U+FF61 to U+FF9F.
  // Families are matched by their own names only: fontconfig's aliases are not followed, since
  // they send any unknown name to some default face. Empty when none of these exists. When the
  // usual folders have none, the full set-up is read and asked again.
  std::optional<TFaceLocation> Find(std::string_view name);

  // The face fontconfig ranks best for showing `character` in a sans-serif text, among the
  // scalable faces that have it; colour faces, which hold pictures rather than outlines, are
  // passed over. Empty when no such face is installed. Ranks with the machine's full set-up
  // (read on the first call, when only the usual folders were), or the one given.
  std::optional<TFaceLocation> FindFor(char32_t character);

 private:
  struct Config;
  TFaceFinder(std::unique_ptr<Config> config, SetUpLoader fullSetUp);
  // Moves on to the full set-up if it has not been tried yet; true when it took over.
  bool ReadFullSetUp();

  std::unique_ptr<Config> config_;
  SetUpLoader fullSetUp_ = nullptr;  // set until the full set-up has been tried
};
