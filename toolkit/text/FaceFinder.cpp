#include "toolkit/text/FaceFinder.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "toolkit/draw/Exception.h"

struct TFaceFinder::Config {
  explicit Config(FcConfig* fc) : Fc(fc) {}
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;
  ~Config() {
    if (Fc)
      FcConfigDestroy(Fc);
  }
  FcConfig* Fc;  // null when fontconfig could not be set up: then no face is ever found
};

namespace {

// The face the game is written for, under its Japanese and its Latin family name.
constexpr std::string_view kGameFaceJapanese = "ＭＳ Ｐゴシック";
constexpr std::string_view kGameFaceLatin = "MS PGothic";
constexpr std::string_view kStandIns[] = {"Monapo", "IPAPGothic"};
// The two key labels of the play screen are written in half-width katakana.
constexpr FcChar32 kHalfWidthKatakanaFirst = 0xFF61;
constexpr FcChar32 kHalfWidthKatakanaLast = 0xFF9F;

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct CharSetDeleter {
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::string StringOf(FcPattern* font, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(font, object, 0, &value) != FcResultMatch)
    return {};
  return reinterpret_cast<const char*>(value);
}

int IntegerOf(FcPattern* font, const char* object, int otherwise) {
  int value = 0;
  return FcPatternGetInteger(font, object, 0, &value) == FcResultMatch ? value : otherwise;
}

// Of several faces that qualify, the one closest to an upright face of normal weight and width;
// ties go to the smaller family name, file and index, so the choice never depends on the order
// fontconfig happens to list fonts in.
std::optional<TFaceLocation> MostRegular(const FcFontSet& fonts) {
  std::optional<TFaceLocation> best;
  std::tuple<int, int, int> bestScore;
  for (int i = 0; i < fonts.nfont; ++i) {
    FcPattern* font = fonts.fonts[i];
    TFaceLocation face{StringOf(font, FC_FILE), IntegerOf(font, FC_INDEX, 0),
                       StringOf(font, FC_FAMILY)};
    if (face.File.empty())
      continue;
    // A variable font lists its weight and width as ranges; its default instance counts as regular.
    const std::tuple score{
        IntegerOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN,
        std::abs(IntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR),
        std::abs(IntegerOf(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL)};
    const auto key = [](const TFaceLocation& f) { return std::tie(f.Family, f.File, f.Index); };
    if (!best || score < bestScore || (score == bestScore && key(face) < key(*best))) {
      best = std::move(face);
      bestScore = score;
    }
  }
  return best;
}

// Lists the scalable fonts that satisfy `pattern` and picks the most regular of them.
std::optional<TFaceLocation> ListAndPick(FcConfig* fc, PatternPtr pattern) {
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(
      FC_FAMILY, FC_FILE, FC_INDEX, FC_SLANT, FC_WEIGHT, FC_WIDTH, static_cast<char*>(nullptr)));
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(fc, pattern.get(), objects.get()));
  if (!fonts)
    return std::nullopt;
  return MostRegular(*fonts);
}

std::optional<TFaceLocation> FindFamily(FcConfig* fc, std::string_view family) {
  if (family.empty())
    return std::nullopt;
  PatternPtr pattern(FcPatternCreate());
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  return ListAndPick(fc, std::move(pattern));
}

std::optional<TFaceLocation> FindHalfWidthKatakana(FcConfig* fc) {
  std::unique_ptr<FcCharSet, CharSetDeleter> katakana(FcCharSetCreate());
  for (FcChar32 c = kHalfWidthKatakanaFirst; c <= kHalfWidthKatakanaLast; ++c)
    FcCharSetAddChar(katakana.get(), c);
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, katakana.get());
  return ListAndPick(fc, std::move(pattern));
}

}  // namespace

namespace {

// Where fonts live on a Debian desktop, the folders where a user or an administrator adds more,
// and where their caches are kept. A look-up by family name needs nothing else, and reading this
// takes a fraction of the time of the machine's full set-up, with its dozens of rule files, at
// every start of the game.
constexpr std::string_view kStandardFolders = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <include ignore_missing="yes">/etc/fonts/local.conf</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
</fontconfig>
)";

// Whoever names a fontconfig set-up in the environment wants that one.
bool SetUpNamedInEnvironment() {
  for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
    if (const char* value = std::getenv(variable); value && *value)
      return true;
  return false;
}

FcConfig* LoadConfiguration(std::string_view fontsConf) {
  FcConfig* fc = FcConfigCreate();
  if (!fc)
    throw Exception("Font configuration could not be created");
  const std::string text(fontsConf);
  if (!FcConfigParseAndLoadFromMemory(fc, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue)) {
    FcConfigDestroy(fc);
    throw Exception("Font configuration could not be read");
  }
  if (!FcConfigBuildFonts(fc)) {
    FcConfigDestroy(fc);
    throw Exception("Font list could not be built");
  }
  return fc;
}

}  // namespace

TFaceFinder::TFaceFinder() {
  if (SetUpNamedInEnvironment()) {
    config_ = std::make_unique<Config>(MachineSetUp());
    return;
  }
  try {
    config_ = std::make_unique<Config>(LoadConfiguration(kStandardFolders));
    fullSetUp_ = MachineSetUp;
  } catch (const Exception&) {
    config_ = std::make_unique<Config>(MachineSetUp());
  }
}

TFaceFinder::TFaceFinder(std::unique_ptr<Config> config, SetUpLoader fullSetUp)
    : config_(std::move(config)), fullSetUp_(fullSetUp) {}

TFaceFinder TFaceFinder::FromConfiguration(std::string_view fontsConf, SetUpLoader fullSetUp) {
  return TFaceFinder(std::make_unique<Config>(LoadConfiguration(fontsConf)), fullSetUp);
}

FcConfig* TFaceFinder::MachineSetUp() {
  return FcInitLoadConfigAndFonts();
}

bool TFaceFinder::ReadFullSetUp() {
  if (!fullSetUp_)
    return false;
  // Read once, whatever the outcome: a set-up that cannot be read now will not be read on the next
  // look-up either, and the usual folders still hold faces.
  FcConfig* full = std::exchange(fullSetUp_, nullptr)();
  if (!full)
    return false;
  config_ = std::make_unique<Config>(full);
  return true;
}

TFaceFinder::TFaceFinder(TFaceFinder&&) noexcept = default;
TFaceFinder& TFaceFinder::operator=(TFaceFinder&&) noexcept = default;
TFaceFinder::~TFaceFinder() = default;

namespace {

// The face for `name` among the fonts `fc` knows, by the order of TFaceFinder::Find.
std::optional<TFaceLocation> FindFace(FcConfig* fc, std::string_view name) {
  if (!fc)
    return std::nullopt;

  std::vector<std::string_view> families{name};
  if (name == kGameFaceJapanese)
    families.push_back(kGameFaceLatin);
  if (name == kGameFaceLatin)
    families.push_back(kGameFaceJapanese);
  families.insert(families.end(), std::begin(kStandIns), std::end(kStandIns));

  for (std::string_view family : families)
    if (auto face = FindFamily(fc, family))
      return face;
  return FindHalfWidthKatakana(fc);
}

}  // namespace

namespace {

bool BoolOf(FcPattern* font, const char* object, bool otherwise) {
  FcBool value = FcFalse;
  return FcPatternGetBool(font, object, 0, &value) == FcResultMatch ? value == FcTrue : otherwise;
}

bool HasCharacter(FcPattern* font, FcChar32 character) {
  FcCharSet* characters = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
         FcCharSetHasChar(characters, character);
}

}  // namespace

std::optional<TFaceLocation> TFaceFinder::FindFor(char32_t character) {
  // Ranking follows the machine's whole set-up: its aliases and the user's preferences.
  ReadFullSetUp();
  FcConfig* fc = config_->Fc;
  if (!fc)
    return std::nullopt;
  std::unique_ptr<FcCharSet, CharSetDeleter> wanted(FcCharSetCreate());
  FcCharSetAddChar(wanted.get(), character);
  // The game's face is a gothic: ask for a sans-serif face, which a full set-up's aliases turn
  // into the machine's preferred ones, and let fontconfig rank every font by its rules.
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(fc, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, FontSetDeleter> ranked(
      FcFontSort(fc, pattern.get(), FcFalse, nullptr, &result));
  if (!ranked)
    return std::nullopt;
  for (int i = 0; i < ranked->nfont; ++i) {
    FcPattern* font = ranked->fonts[i];
    if (!HasCharacter(font, character) || !BoolOf(font, FC_SCALABLE, false) ||
        BoolOf(font, FC_COLOR, false))
      continue;
    TFaceLocation face{StringOf(font, FC_FILE), IntegerOf(font, FC_INDEX, 0),
                       StringOf(font, FC_FAMILY)};
    if (!face.File.empty())
      return face;
  }
  return std::nullopt;
}

std::optional<TFaceLocation> TFaceFinder::Find(std::string_view name) {
  auto face = FindFace(config_->Fc, name);
  // Nothing in the usual folders: the machine's full set-up may know of others.
  if (!face && ReadFullSetUp())
    face = FindFace(config_->Fc, name);
  return face;
}
