// Which face the game's texts get, depending on which fonts a machine has.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/support/ScopedVariable.h"
#include "tests/text/FontFixture.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/text/FaceFinder.h"

namespace {

const std::string kGameFace = "ＭＳ Ｐゴシック";

struct ChoiceCase {
  const char* Label;
  std::vector<std::filesystem::path> Fonts;
  std::string Rules;  // extra fontconfig rules
  std::string Requested;
  std::optional<std::filesystem::path> Expected;  // the font file that must be chosen
  std::string ExpectedFamily;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.Label;
}

class FaceChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FaceChoice, TakesTheFirstAvailableInOrder) {
  const ChoiceCase& c = GetParam();
  FontFolder folder(c.Fonts);
  const std::optional<FaceLocation> face = folder.Finder(c.Rules).Find(c.Requested);
  if (!c.Expected) {
    EXPECT_FALSE(face.has_value()) << "chose " << face->Family << " in " << face->File;
    return;
  }
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->File, folder.FileOf(*c.Expected));
  EXPECT_EQ(face->Family, c.ExpectedFamily);
  EXPECT_EQ(face->Index, 0);
}

// IPAPGothic renamed stands in for the real face, which no free machine has.
const std::string kIpaAsGameFace = RenameFamilyRule("IPAPGothic", kGameFace);
const std::string kIpaAsLatinName = RenameFamilyRule("IPAPGothic", "MS PGothic");

INSTANTIATE_TEST_SUITE_P(
    Fonts, FaceChoice,
    ::testing::Values(
        ChoiceCase{"GameFaceBeforeMonapo",
                   {kMonapo, kIpaPGothic},
                   kIpaAsGameFace,
                   kGameFace,
                   kIpaPGothic,
                   kGameFace},
        ChoiceCase{"GameFaceByItsLatinName",
                   {kMonapo, kIpaPGothic},
                   kIpaAsLatinName,
                   kGameFace,
                   kIpaPGothic,
                   "MS PGothic"},
        ChoiceCase{"LatinNameFindsJapaneseName",
                   {kMonapo, kIpaPGothic},
                   kIpaAsGameFace,
                   "MS PGothic",
                   kIpaPGothic,
                   kGameFace},
        ChoiceCase{"MonapoBeforeIpa",
                   {kDejaVuSans, kIpaGothic, kIpaPGothic, kMonapo},
                   "",
                   kGameFace,
                   kMonapo,
                   "Monapo"},
        ChoiceCase{"IpaPGothicWithoutMonapo",
                   {kDejaVuSans, kIpaGothic, kIpaPGothic},
                   "",
                   kGameFace,
                   kIpaPGothic,
                   "IPAPGothic"},
        ChoiceCase{"AnyFaceWithHalfWidthKatakana",
                   {kDejaVuSans, kIpaGothic},
                   "",
                   kGameFace,
                   kIpaGothic,
                   "IPAGothic"},
        ChoiceCase{"NoneWithoutHalfWidthKatakana", {kDejaVuSans}, "", kGameFace, std::nullopt, ""},
        ChoiceCase{"NoneWithoutFonts", {}, "", kGameFace, std::nullopt, ""},
        ChoiceCase{"OtherRequestedFaceFirst",
                   {kMonapo, kDejaVuSans},
                   "",
                   "DejaVu Sans",
                   kDejaVuSans,
                   "DejaVu Sans"},
        ChoiceCase{"EmptyNameGetsStandIn", {kIpaPGothic, kMonapo}, "", "", kMonapo, "Monapo"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.Label); });

// Fontconfig's own aliases would answer any unknown name with a default face such as DejaVu
// Sans, which has no katakana; an alias must not count as having the face.
TEST(FaceChoiceAliases, AnAliasToAnotherFaceIsNotTheFace) {
  FontFolder folder({kDejaVuSans, kIpaPGothic});
  const std::string alias = "<alias binding=\"same\"><family>" + kGameFace +
                            "</family><prefer><family>DejaVu Sans</family></prefer></alias>\n";
  const std::optional<FaceLocation> face = folder.Finder(alias).Find(kGameFace);
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->Family, "IPAPGothic");
}

struct CharacterCase {
  const char* Label;
  std::vector<std::filesystem::path> Fonts;
  std::string Rules;  // extra fontconfig rules
  char32_t Character;
  std::optional<std::filesystem::path> Expected;  // the font file that must be chosen
};
void PrintTo(const CharacterCase& c, std::ostream* os) {
  *os << c.Label;
}

class CharacterFace : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterFace, IsTheBestRankedFaceThatHasIt) {
  const CharacterCase& c = GetParam();
  FontFolder folder(c.Fonts);
  FaceFinder finder = folder.Finder(c.Rules);
  const std::optional<FaceLocation> face = finder.FindFor(c.Character);
  if (!c.Expected) {
    EXPECT_FALSE(face.has_value()) << "chose " << face->Family << " in " << face->File;
    return;
  }
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->File, folder.FileOf(*c.Expected));
}

// A rule that makes `family` the first sans-serif face, as a desktop's settings do.
std::string PreferForSansSerif(const std::string& family) {
  return "<alias><family>sans-serif</family><prefer><family>" + family +
         "</family></prefer></alias>\n";
}

// Monapo lacks the euro sign, which DejaVu Sans has; DejaVu Sans has no half-width katakana.
INSTANTIATE_TEST_SUITE_P(
    Fonts, CharacterFace,
    ::testing::Values(
        CharacterCase{"OnlyDejaVuHasTheEuro", {kMonapo, kDejaVuSans}, "", U'€', kDejaVuSans},
        CharacterCase{"OnlyMonapoHasKatakana", {kDejaVuSans, kMonapo}, "", U'ﾘ', kMonapo},
        CharacterCase{"PreferredAmongThoseThatHaveIt",
                      {kMonapo, kIpaPGothic, kDejaVuSans},
                      PreferForSansSerif("IPAPGothic"),
                      U'ﾘ',
                      kIpaPGothic},
        CharacterCase{"PreferenceOnlyAmongThoseThatHaveIt",
                      {kMonapo, kDejaVuSans},
                      PreferForSansSerif("DejaVu Sans"),
                      U'ﾘ',
                      kMonapo},
        CharacterCase{"NoneHasPrivateUse", {kMonapo, kDejaVuSans}, "", U'\uE000', std::nullopt},
        CharacterCase{"NoneWithoutFonts", {}, "", U'A', std::nullopt}),
    [](const ::testing::TestParamInfo<CharacterCase>& info) {
      return std::string(info.param.Label);
    });

TEST(FaceChoiceMachine, TheMachinesOwnFontsGiveAFaceWithKatakana) {
  // The set-up installs Monapo; only a machine with the real face would choose otherwise.
  const std::optional<FaceLocation> face = FaceFinder().Find(kGameFace);
  ASSERT_TRUE(face.has_value());
  EXPECT_TRUE(face->Family == "Monapo" || face->Family == kGameFace || face->Family == "MS PGothic")
      << face->Family;
}

TEST(FaceChoiceConfiguration, UnreadableConfigurationRaises) {
  EXPECT_THROW(FaceFinder::FromConfiguration("<fontconfig><dir>"), Exception);
}

}  // namespace

namespace {

// The game reads only the usual font folders at start; it must choose what the machine's whole
// fontconfig set-up would.
TEST(MachineFacesTest, UsualFoldersChooseAsTheFullSetUpDoes) {
  ScopedVariable file("FONTCONFIG_FILE", nullptr), path("FONTCONFIG_PATH", nullptr);
  FaceFinder usual;
  FaceFinder full = FaceFinder::FromConfiguration(
      "<fontconfig><include>/etc/fonts/fonts.conf</include></fontconfig>");
  for (const char* name :
       {"ＭＳ Ｐゴシック", "Monapo", "IPAPGothic", "DejaVu Sans", "No Such Face"}) {
    const auto fromUsual = usual.Find(name);
    const auto fromFull = full.Find(name);
    ASSERT_TRUE(fromFull) << name;
    ASSERT_TRUE(fromUsual) << name;
    EXPECT_EQ(fromUsual->File, fromFull->File) << name;
    EXPECT_EQ(fromUsual->Index, fromFull->Index) << name;
  }
}

// A character the game's face lacks gets the face the machine's whole set-up ranks best, even
// when the game's face came from the usual folders alone.
TEST(MachineFacesTest, CharactersAreRankedAsTheFullSetUpRanksThem) {
  ScopedVariable file("FONTCONFIG_FILE", nullptr), path("FONTCONFIG_PATH", nullptr);
  FaceFinder usual;
  ASSERT_TRUE(usual.Find("ＭＳ Ｐゴシック"));
  FaceFinder full = FaceFinder::FromConfiguration(
      "<fontconfig><include>/etc/fonts/fonts.conf</include></fontconfig>");
  for (char32_t c : {U'€', U'é', U'Ł', U'ﾘ'}) {
    const auto fromUsual = usual.FindFor(c);
    const auto fromFull = full.FindFor(c);
    ASSERT_TRUE(fromFull) << static_cast<unsigned long>(c);
    ASSERT_TRUE(fromUsual) << static_cast<unsigned long>(c);
    EXPECT_EQ(fromUsual->File, fromFull->File) << static_cast<unsigned long>(c);
  }
}

// A set-up named in the environment is the one used, even one that has no fonts at all.
TEST(MachineFacesTest, ASetUpNamedInTheEnvironmentWins) {
  const std::string conf = ::testing::TempDir() + "/empty-fonts.conf";
  {
    std::ofstream out(conf);
    out << "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n";
  }
  ScopedVariable file("FONTCONFIG_FILE", conf.c_str());
  FaceFinder finder;
  EXPECT_FALSE(finder.Find("Monapo"));
}

}  // namespace
