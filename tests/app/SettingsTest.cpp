// The window's scale: where it comes from (the command line, the saved settings, the desktop),
// the settings file and everything that can be wrong with it, and the game running on whatever
// it finds there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "tests/hardening/ChildProcess.h"
#include "toolkit/window/DesktopScale.h"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A folder of the test's own, removed with everything in it when the test is over.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "quilvane-settings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// --- The order the scale is chosen in -----------------------------------------------------------

struct ChoiceCase {
  const char* name;
  std::optional<int> option;
  std::optional<int> saved;
  const char* gdkScale;
  std::optional<double> xftDpi;
  int largestFitting;
  int expected;
};

TEST(ScaleChoiceTest, OptionThenSavedThenDesktopThenOneLoweredToFit) {
  const ChoiceCase cases[] = {
      {"option beats everything", 3, 2, "4", 192, 8, 3},
      {"saved beats the desktop", {}, 2, "4", 288, 8, 2},
      {"GDK_SCALE beats Xft.dpi", {}, {}, "4", 192, 8, 4},
      {"Xft.dpi / 96", {}, {}, nullptr, 192, 8, 2},
      {"Xft.dpi rounds down", {}, {}, nullptr, 130, 8, 1},
      {"Xft.dpi rounds up", {}, {}, nullptr, 150, 8, 2},
      {"GDK_SCALE not a number falls to Xft.dpi", {}, {}, "two", 288, 8, 3},
      {"GDK_SCALE 0 falls to Xft.dpi", {}, {}, "0", 288, 8, 3},
      {"nothing at all", {}, {}, nullptr, {}, 8, 1},
      {"Xft.dpi below 96", {}, {}, nullptr, 40, 8, 1},
      {"GDK_SCALE beyond 8", {}, {}, "12", {}, 8, 8},
      {"option too large for the display", 4, {}, nullptr, {}, 2, 2},
      {"saved too large for the display", {}, 5, nullptr, {}, 3, 3},
      {"desktop too large for the display", {}, {}, "3", {}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int desktop = DesktopScaleFrom(c.gdkScale, c.xftDpi);
    EXPECT_EQ(ChooseScale(c.option, c.saved, desktop, c.largestFitting), c.expected);
  }
}

TEST(ScaleChoiceTest, XftDpiIsReadFromTheResourceDatabaseText) {
  EXPECT_EQ(XftDpiFromResources("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192.0);
  EXPECT_EQ(XftDpiFromResources("Xft.dpi: 144.5"), 144.5);
  EXPECT_EQ(XftDpiFromResources("Xft.dpi:\t96\nXft.dpi:\t288\n"), 288.0);  // the last one wins
  EXPECT_EQ(XftDpiFromResources("*background:\tgrey\n"), std::nullopt);
  EXPECT_EQ(XftDpiFromResources("Xft.dpi:\tlarge\n"), std::nullopt);
  EXPECT_EQ(XftDpiFromResources("XXft.dpi:\t192\n"), std::nullopt);
  EXPECT_EQ(XftDpiFromResources(""), std::nullopt);
}

// --- --scale N on the command line --------------------------------------------------------------

TEST(ScaleOptionTest, AWholeNumberFromOneToEightIsTaken) {
  for (const auto& arguments : {std::vector<std::string_view>{"--scale", "1"},
                                std::vector<std::string_view>{"--scale=8"}}) {
    const CommandLine command = ParseCommandLine(arguments);
    EXPECT_EQ(command.action, CommandLine::Action::Play);
    EXPECT_EQ(command.scale, arguments.size() == 2 ? 1 : 8);
  }
  EXPECT_EQ(ParseCommandLine({}).scale, std::nullopt);
}

TEST(ScaleOptionTest, AnythingElseIsRefusedNamingTheOptionAndWhy) {
  for (const char* value : {"0", "9", "-1", "two", "2x", " 2", "", "99999999999"}) {
    SCOPED_TRACE(value);
    const CommandLine command = ParseCommandLine({"--scale", value});
    EXPECT_EQ(command.action, CommandLine::Action::Refuse);
    EXPECT_THAT(command.complaint, HasSubstr("'--scale'"));
    EXPECT_THAT(command.complaint, HasSubstr("1 to 8"));
  }
  EXPECT_THAT(ParseCommandLine({"--scale"}).complaint, HasSubstr("needs a value"));
}

// --- The settings text --------------------------------------------------------------------------

TEST(SettingsTextTest, WrittenTextReadsBack) {
  for (int scale = kSmallestScale; scale <= kLargestScale; ++scale) {
    const SavedSettings read = ParseSettings(SettingsText(scale));
    EXPECT_EQ(read.scale, scale);
    EXPECT_EQ(read.problem, "");
  }
}

TEST(SettingsTextTest, CommentsBlankLinesSpacesAndOtherNamesArePassedOver) {
  const SavedSettings read =
      ParseSettings("# kept by quilvane\n\n; old\r\nsound = off\n  scale = 3  \r\n");
  EXPECT_EQ(read.scale, 3);
  EXPECT_EQ(read.problem, "");
}

struct BadText {
  const char* name;
  const char* text;
  const char* problem;
};

TEST(SettingsTextTest, BadTextGivesNoScaleAndSaysWhy) {
  const BadText cases[] = {
      {"empty", "", "is empty"},
      {"blank", " \n\t\n", "is empty"},
      {"garbled", "\x89PNG\r\n\x1a\n", "is garbled: line 1"},
      {"no equals sign", "scale 2\n", "is garbled: line 1"},
      {"a good line then a garbled one", "scale=2\nhello\n", "is garbled: line 2"},
      {"zero", "scale=0\n", "not within 1 to 8"},
      {"nine", "scale=9\n", "not within 1 to 8"},
      {"negative", "scale=-2\n", "not within 1 to 8"},
      {"huge", "scale=123456789012345678901234567890\n", "not within 1 to 8"},
      {"a word", "scale=big\n", "not a whole number"},
      {"a fraction", "scale=1.5\n", "not a whole number"},
      {"nothing", "scale=\n", "not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SavedSettings read = ParseSettings(c.text);
    EXPECT_EQ(read.scale, std::nullopt);
    EXPECT_THAT(read.problem, HasSubstr(c.problem));
  }
}

// --- The settings file --------------------------------------------------------------------------

TEST(SettingsFileTest, ThePathFollowsXdgConfigHomeElseHome) {
  EXPECT_EQ(SettingsPath("/x/config", "/home/p"), fs::path("/x/config/quilvane/settings.ini"));
  EXPECT_EQ(SettingsPath(nullptr, "/home/p"), fs::path("/home/p/.config/quilvane/settings.ini"));
  EXPECT_EQ(SettingsPath("", "/home/p"), fs::path("/home/p/.config/quilvane/settings.ini"));
  EXPECT_EQ(SettingsPath("relative", "/home/p"), fs::path("/home/p/.config/quilvane/settings.ini"));
  EXPECT_EQ(SettingsPath(nullptr, nullptr), fs::path());
}

TEST(SettingsFileTest, AWrittenScaleIsReadBackAndNoTemporaryFileIsLeft) {
  TempFolder folder;
  const fs::path file = folder.Path() / "new" / "quilvane" / "settings.ini";
  EXPECT_EQ(WriteSettings(file, 2), "");
  EXPECT_EQ(WriteSettings(file, 4), "");  // over the old one
  EXPECT_EQ(Contents(file), "scale=4\n");
  EXPECT_EQ(ReadSettings(file).scale, 4);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(SettingsFileTest, AMissingFileIsTheFirstRunNotAProblem) {
  TempFolder folder;
  const SavedSettings read = ReadSettings(folder.Path() / "quilvane" / "settings.ini");
  EXPECT_EQ(read.scale, std::nullopt);
  EXPECT_EQ(read.problem, "");
}

TEST(SettingsFileTest, WhereTheFileCannotBeWrittenTheReasonIsGiven) {
  TempFolder folder;
  std::ofstream(folder.Path() / "quilvane") << "a file where the folder should be";
  EXPECT_THAT(WriteSettings(folder.Path() / "quilvane" / "settings.ini", 2),
              HasSubstr("cannot make the folder"));
  fs::create_directories(folder.Path() / "q" / "settings.ini");  // a folder in the file's place
  EXPECT_THAT(WriteSettings(folder.Path() / "q" / "settings.ini", 2),
              HasSubstr("cannot replace the file"));
  EXPECT_TRUE(fs::is_directory(folder.Path() / "q" / "settings.ini"));
}

// --- The game on a bad settings file ------------------------------------------------------------

// One way the settings can be bad: what to put in the config folder, and what the game says.
struct BadSettings {
  const char* name;
  void (*make)(const fs::path& file);
  const char* said;  // on standard error; empty: nothing is said
};

void WriteText(const fs::path& file, const char* text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

const BadSettings kBadSettings[] = {
    {"Missing", [](const fs::path&) {}, ""},
    {"Empty", [](const fs::path& f) { WriteText(f, ""); }, "is empty"},
    {"Garbled",
     [](const fs::path& f) {
       WriteText(f,
                 "\x7f"
                 "ELF\x02\x01\x01");
     },
     "is garbled"},
    {"FolderInItsPlace", [](const fs::path& f) { fs::create_directories(f); }, "is a folder"},
    {"OutOfRange", [](const fs::path& f) { WriteText(f, "scale=40\n"); }, "not within 1 to 8"},
    {"NotANumber", [](const fs::path& f) { WriteText(f, "scale=huge\n"); }, "not a whole number"},
    {"Unreadable",
     [](const fs::path& f) {
       WriteText(f, "scale=2\n");
       fs::permissions(f, fs::perms::none);
     },
     "cannot be read"},
    {"UnwritableConfigFolder",
     [](const fs::path& f) {
       fs::create_directories(f.parent_path().parent_path());
       fs::permissions(f.parent_path().parent_path(),
                       fs::perms::owner_read | fs::perms::owner_exec);
     },
     ""},
};

class BadSettingsTest : public ::testing::TestWithParam<BadSettings> {};

// The game starts, says once what was wrong (if anything was), plays on and ends normally; the
// file it found is as it was.
TEST_P(BadSettingsTest, TheGameRunsSaysOnceWhatWasWrongAndLeavesTheFileAlone) {
  const BadSettings& bad = GetParam();
  if (bad.name == std::string("Unreadable") && geteuid() == 0)
    GTEST_SKIP() << "every file is readable for root";
  TempFolder home;
  const fs::path config = home.Path() / "config";
  const fs::path file = config / "quilvane" / "settings.ini";
  bad.make(file);
  std::error_code noFile;
  const auto before =
      fs::is_regular_file(file, noFile) ? fs::last_write_time(file) : fs::file_time_type{};
  const std::string contentsBefore = fs::is_regular_file(file, noFile) ? Contents(file) : "";

  std::vector<std::string> environment = PlainEnvironment();
  environment.push_back("SDL_VIDEODRIVER=offscreen");
  environment.push_back("XDG_CONFIG_HOME=" + config.string());
  ChildProcess game(QV_GAME_PROGRAM, environment);
  if (*bad.said != 0) {
    ASSERT_TRUE(game.WaitForError(bad.said, 30s)) << "it wrote:\n" << game.Errors();
  }
  // Give it a moment to fall over, then ask it to quit as a desktop would: SDL turns the signal
  // into a quit request, so it ends with 0 only if it was still running.
  game.WaitForError("text the game never writes", 300ms);
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(30s), 0);
  if (*bad.said != 0) {
    std::size_t lines = 0;
    for (char c : game.Errors()) lines += c == '\n';
    EXPECT_EQ(lines, 1u) << game.Errors();
    EXPECT_THAT(game.Errors(), HasSubstr(file.string()));
  }

  if (fs::is_regular_file(file, noFile)) {
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(Contents(file), contentsBefore);
    EXPECT_EQ(fs::last_write_time(file), before);
  } else if (bad.name == std::string("FolderInItsPlace")) {
    EXPECT_TRUE(fs::is_directory(file));
  } else {
    EXPECT_FALSE(fs::exists(file, noFile)) << "nothing is written until the player picks a scale";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadSettingsTest, ::testing::ValuesIn(kBadSettings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
