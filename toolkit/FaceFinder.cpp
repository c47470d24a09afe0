#include "toolkit/FaceFinder.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "toolkit/Exception.h"

struct FaceFinder::Config {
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
std::optional<FaceLocation> MostRegular(const FcFontSet& fonts) {
  std::optional<FaceLocation> best;
  std::tuple<int, int, int> bestScore;
  for (int i = 0; i < fonts.nfont; ++i) {
    FcPattern* font = fonts.fonts[i];
    FaceLocation face{StringOf(font, FC_FILE), IntegerOf(font, FC_INDEX, 0),
                      StringOf(font, FC_FAMILY)};
    if (face.File.empty())
      continue;
    // A variable font lists its weight and width as ranges; its default instance counts as regular.
    const std::tuple score{
        IntegerOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN,
        std::abs(IntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR),
        std::abs(IntegerOf(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL)};
    const auto key = [](const FaceLocation& f) { return std::tie(f.Family, f.File, f.Index); };
    if (!best || score < bestScore || (score == bestScore && key(face) < key(*best))) {
      best = std::move(face);
      bestScore = score;
    }
  }
  return best;
}

// Lists the scalable fonts that satisfy `pattern` and picks the most regular of them.
std::optional<FaceLocation> ListAndPick(FcConfig* fc, PatternPtr pattern) {
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(
      FC_FAMILY, FC_FILE, FC_INDEX, FC_SLANT, FC_WEIGHT, FC_WIDTH, static_cast<char*>(nullptr)));
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(fc, pattern.get(), objects.get()));
  if (!fonts)
    return std::nullopt;
  return MostRegular(*fonts);
}

std::optional<FaceLocation> FindFamily(FcConfig* fc, std::string_view family) {
  if (family.empty())
    return std::nullopt;
  PatternPtr pattern(FcPatternCreate());
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  return ListAndPick(fc, std::move(pattern));
}

std::optional<FaceLocation> FindHalfWidthKatakana(FcConfig* fc) {
  std::unique_ptr<FcCharSet, CharSetDeleter> katakana(FcCharSetCreate());
  for (FcChar32 c = kHalfWidthKatakanaFirst; c <= kHalfWidthKatakanaLast; ++c)
    FcCharSetAddChar(katakana.get(), c);
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, katakana.get());
  return ListAndPick(fc, std::move(pattern));
}

}  // namespace

FaceFinder::FaceFinder() : FaceFinder(std::make_unique<Config>(FcInitLoadConfigAndFonts())) {}

FaceFinder::FaceFinder(std::unique_ptr<Config> config) : config_(std::move(config)) {}

FaceFinder FaceFinder::FromConfiguration(std::string_view fontsConf) {
  auto config = std::make_unique<Config>(FcConfigCreate());
  if (!config->Fc)
    throw Exception("Font configuration could not be created");
  const std::string text(fontsConf);
  if (!FcConfigParseAndLoadFromMemory(config->Fc, reinterpret_cast<const FcChar8*>(text.c_str()),
                                      FcTrue))
    throw Exception("Font configuration could not be read");
  if (!FcConfigBuildFonts(config->Fc))
    throw Exception("Font list could not be built");
  return FaceFinder(std::move(config));
}

FaceFinder::FaceFinder(FaceFinder&&) noexcept = default;
FaceFinder& FaceFinder::operator=(FaceFinder&&) noexcept = default;
FaceFinder::~FaceFinder() = default;

std::optional<FaceLocation> FaceFinder::Find(std::string_view name) const {
  FcConfig* fc = config_->Fc;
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
