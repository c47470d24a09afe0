// Which face the game's texts get, depending on which fonts a machine has.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/hardening/ChildProcess.h"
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
  const std::optional<TFaceLocation> face = folder.Finder(c.Rules).Find(c.Requested);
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
  const std::optional<TFaceLocation> face = folder.Finder(alias).Find(kGameFace);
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
  TFaceFinder finder = folder.Finder(c.Rules);
  const std::optional<TFaceLocation> face = finder.FindFor(c.Character);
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
  const std::optional<TFaceLocation> face = TFaceFinder().Find(kGameFace);
  ASSERT_TRUE(face.has_value());
  EXPECT_TRUE(face->Family == "Monapo" || face->Family == kGameFace || face->Family == "MS PGothic")
      << face->Family;
}

TEST(FaceChoiceConfiguration, UnreadableConfigurationRaises) {
  EXPECT_THROW(TFaceFinder::FromConfiguration("<fontconfig><dir>"), Exception);
}

// The game starts on the usual font folders and reads the machine's whole set-up once, when a
// look-up needs it. Here the usual folders hold DejaVu Sans alone, which has the euro sign but no
// katakana.
struct FullSetUpCase {
  const char* Label;
  // The look-up that reads the full set-up, and the face it must give (a font file, or none).
  std::function<std::optional<TFaceLocation>(TFaceFinder&)> LookUp;
  std::optional<std::filesystem::path> Expected;
};
void PrintTo(const FullSetUpCase& c, std::ostream* os) {
  *os << c.Label;
}

const FullSetUpCase kFullSetUpCases[] = {
    {"Character", [](TFaceFinder& f) { return f.FindFor(U'€'); }, kDejaVuSans},
    {"FaceMissingFromTheUsualFolders", [](TFaceFinder& f) { return f.Find(kGameFace); },
     std::nullopt},
};

// What FcInitLoadConfigAndFonts answers when it cannot read the set-up.
FcConfig* UnreadableSetUp() {
  return nullptr;
}

class FailedFullSetUp : public ::testing::TestWithParam<FullSetUpCase> {};

// A set-up that cannot be read leaves the usual folders in use, for this look-up and every later
// one, rather than no fonts at all.
TEST_P(FailedFullSetUp, KeepsTheUsualFolders) {
  const FullSetUpCase& c = GetParam();
  FontFolder usual({kDejaVuSans});
  TFaceFinder finder = TFaceFinder::FromConfiguration(usual.Configuration(), UnreadableSetUp);
  const std::optional<TFaceLocation> face = c.LookUp(finder);
  if (c.Expected) {
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->File, usual.FileOf(*c.Expected));
  } else {
    EXPECT_FALSE(face.has_value()) << "chose " << face->Family << " in " << face->File;
  }
  const std::optional<TFaceLocation> byName = finder.Find("DejaVu Sans");
  ASSERT_TRUE(byName.has_value());
  EXPECT_EQ(byName->File, usual.FileOf(kDejaVuSans));
  const std::optional<TFaceLocation> byCharacter = finder.FindFor(U'€');
  ASSERT_TRUE(byCharacter.has_value());
  EXPECT_EQ(byCharacter->File, usual.FileOf(kDejaVuSans));
}

INSTANTIATE_TEST_SUITE_P(LookUps, FailedFullSetUp, ::testing::ValuesIn(kFullSetUpCases),
                         [](const ::testing::TestParamInfo<FullSetUpCase>& info) {
                           return std::string(info.param.Label);
                         });

// The full set-up that can be read takes over: here the one FONTCONFIG_FILE names, which holds
// Monapo, the only face with katakana.
TEST(FullSetUp, TakesOverWhenALookUpNeedsIt) {
  FontFolder usual({kDejaVuSans});
  FontFolder full({kMonapo, kDejaVuSans});
  const std::string conf = (full.Path() / "fonts.conf").string();  // removed with the folder
  std::ofstream(conf) << full.Configuration();
  ScopedVariable file("FONTCONFIG_FILE", conf.c_str());
  for (const bool byCharacter : {true, false}) {
    SCOPED_TRACE(byCharacter ? "character" : "face name");
    TFaceFinder finder =
        TFaceFinder::FromConfiguration(usual.Configuration(), TFaceFinder::MachineSetUp);
    const std::optional<TFaceLocation> face =
        byCharacter ? finder.FindFor(U'ﾘ') : finder.Find(kGameFace);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->File, full.FileOf(kMonapo));
  }
}

}  // namespace

namespace {

// What fontconfig's own command-line tools answer (fc-list, fc-match), run as programs with the
// test's environment: the expected faces come from the machine's set-up, not from the code under
// test.
std::vector<std::string> FontconfigToolLines(const std::string& program,
                                             const std::vector<std::string>& arguments) {
  if (program.empty()) {
    ADD_FAILURE() << "fontconfig's tools are not installed: install the Debian package fontconfig";
    return {};
  }
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
  ChildProcess tool(program, arguments, environment);
  const std::optional<int> code = tool.WaitForExit(std::chrono::seconds(60));
  EXPECT_EQ(code, 0) << program << ": " << tool.Errors();
  std::vector<std::string> lines;
  std::istringstream output(tool.Output());
  for (std::string line; std::getline(output, line);)
    if (!line.empty())
      lines.push_back(line);
  return lines;
}

// The files of a family's upright face of normal weight and width, by fc-list (which, unlike a
// match, never follows an alias to another family).
std::vector<std::string> RegularFaceFiles(const std::string& family) {
  return FontconfigToolLines(
      QV_FC_LIST, {"--format=%{file}\n", family + ":scalable=true:slant=0:weight=80:width=100"});
}

struct MachineFaceCase {
  std::string Requested;
  std::vector<std::string> Families;  // the first of these the machine has is the one chosen
};

// The game reads only the usual font folders at start; each name must still give the face the
// machine's set-up lists first in the order of TFaceFinder::Find.
TEST(MachineFacesTest, UsualFoldersGiveTheFirstFamilyTheMachineHas) {
  ScopedVariable file("FONTCONFIG_FILE", nullptr), path("FONTCONFIG_PATH", nullptr);
  TFaceFinder usual;
  const MachineFaceCase cases[] = {
      {kGameFace, {kGameFace, "MS PGothic", "Monapo", "IPAPGothic"}},
      {"Monapo", {"Monapo"}},
      {"IPAPGothic", {"IPAPGothic"}},
      {"DejaVu Sans", {"DejaVu Sans"}},
      {"No Such Face", {"Monapo", "IPAPGothic"}},
  };
  for (const MachineFaceCase& c : cases) {
    SCOPED_TRACE(c.Requested);
    std::vector<std::string> expected;
    for (const std::string& family : c.Families)
      if (expected = RegularFaceFiles(family); !expected.empty())
        break;
    ASSERT_EQ(expected.size(), 1u) << "fc-list finds no single regular face";
    const std::optional<TFaceLocation> face = usual.Find(c.Requested);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->File, expected.front());
    EXPECT_EQ(face->Index, 0);
  }
}

// A character the game's face lacks gets the face the machine's whole set-up ranks best for it,
// even when the game's face came from the usual folders alone: fc-match's choice among the
// scalable faces that are not colour pictures.
TEST(MachineFacesTest, CharactersGetTheFaceFcMatchRanksFirst) {
  ScopedVariable file("FONTCONFIG_FILE", nullptr), path("FONTCONFIG_PATH", nullptr);
  TFaceFinder usual;
  ASSERT_TRUE(usual.Find(kGameFace));
  for (const char32_t c : {U'€', U'é', U'Ł', U'ﾘ'}) {
    std::ostringstream pattern;
    pattern << "sans-serif:scalable=true:color=false:charset=" << std::hex
            << static_cast<unsigned long>(c);
    SCOPED_TRACE(pattern.str());
    const std::vector<std::string> expected =
        FontconfigToolLines(QV_FC_MATCH, {"--format=%{file}\n", pattern.str()});
    ASSERT_EQ(expected.size(), 1u);
    const std::optional<TFaceLocation> face = usual.FindFor(c);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->File, expected.front());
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
  TFaceFinder finder;
  EXPECT_FALSE(finder.Find("Monapo"));
}

}  // namespace
