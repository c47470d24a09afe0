// The settings write's steps and their order, the same on every platform with files, over a file
// system that only notes what it is asked to do: each case makes one step fail and checks what
// the write does next, above all that a temporary file is removed only when this write made it
// (on Windows another copy of the game may be writing one of the same kind beside it).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Settings.h"
#include "app/SettingsWrite.h"

namespace {

// A file system that does what it is asked, or fails at the one step it is told to.
class NotedDisk : public SettingsDisk {
 public:
  std::string failAt;                // the step that fails, if any
  bool failsBeforeMakingIt = false;  // WriteTemporary fails before its file is made
  bool exists = true;
  SmallFileRead old{.exists = true, .text = "# mine\nscale=2\n", .problem = ""};
  std::vector<std::string> steps;

  bool Exists(const std::string& file) override {
    steps.push_back("Exists " + file);
    return exists;
  }
  std::string MakeFolder(const std::string& file) override { return Step("MakeFolder " + file); }
  std::optional<std::string> WritePlace(const std::string& file, std::string& problem) override {
    problem = Step("WritePlace " + file);
    return problem.empty() ? std::optional<std::string>("place") : std::nullopt;
  }
  std::string Begin(const std::string& place) override { return Step("Begin " + place); }
  SmallFileRead Read(const std::string& file, std::size_t largest) override {
    steps.push_back("Read " + file + " " + std::to_string(largest));
    return old;
  }
  std::string Remove(const std::string& place) override { return Step("Remove " + place); }
  std::string WriteTemporary(const std::string& place, const std::string& text,
                             std::string& temporary) override {
    written = text;
    if (!(failAt == "WriteTemporary" && failsBeforeMakingIt))
      temporary = "mine.new";
    return Step("WriteTemporary " + place);
  }
  std::string MoveOver(const std::string& temporary, const std::string& place) override {
    return Step("MoveOver " + temporary + " " + place);
  }
  std::string Settle(const std::string& place) override { return Step("Settle " + place); }
  void RemoveTemporary(const std::string& temporary) override {
    steps.push_back("RemoveTemporary " + temporary);
  }
  void RemoveStrays(const std::string& file) override { steps.push_back("RemoveStrays " + file); }

  std::string written;  // the text given to WriteTemporary

 private:
  std::string Step(const std::string& step) {
    steps.push_back(step);
    return step.substr(0, step.find(' ')) == failAt ? "fails at " + step : "";
  }
};

const std::string kLargest = std::to_string(kLargestSettingsFile);

struct WriteCase {
  const char* name;
  std::string failAt;
  bool failsBeforeMakingIt;
  std::vector<std::string> steps;  // after Read, unless the write stops before it
};

const WriteCase kWriteCases[] = {
    {"Written",
     "",
     false,
     {"WriteTemporary place", "MoveOver mine.new place", "Settle place", "RemoveStrays file"}},
    {"TheTemporaryFileFailsToBeWritten",
     "WriteTemporary",
     false,
     {"WriteTemporary place", "RemoveTemporary mine.new"}},
    // Not made by this write: the name may be another writer's file of the moment.
    {"TheTemporaryFileCannotBeMade", "WriteTemporary", true, {"WriteTemporary place"}},
    {"TheMoveFails",
     "MoveOver",
     false,
     {"WriteTemporary place", "MoveOver mine.new place", "RemoveTemporary mine.new"}},
    // Moved already: nothing to remove, and the strays wait for a write that ends well.
    {"TheMoveIsNotSettled",
     "Settle",
     false,
     {"WriteTemporary place", "MoveOver mine.new place", "Settle place"}},
};

void PrintTo(const WriteCase& test, std::ostream* out) {
  *out << test.name;
}

class SettingsWriteStepsTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SettingsWriteStepsTest, EachStepInTurnAndOnlyItsOwnTemporaryFileRemoved) {
  const WriteCase& test = GetParam();
  NotedDisk disk;
  disk.failAt = test.failAt;
  disk.failsBeforeMakingIt = test.failsBeforeMakingIt;

  const std::string problem =
      ReplaceSettingsFile(disk, "file", true, [](std::string_view) { return "scale=3\n"; });

  std::vector<std::string> expected = {"MakeFolder file", "WritePlace file", "Begin place",
                                       "Read place " + kLargest};
  expected.insert(expected.end(), test.steps.begin(), test.steps.end());
  EXPECT_EQ(disk.steps, expected);
  EXPECT_EQ(disk.written, "scale=3\n");
  if (test.failAt.empty())
    EXPECT_EQ(problem, "");
  else
    EXPECT_THAT(problem, ::testing::StartsWith("fails at " + test.failAt));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsWriteStepsTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A step that fails before the old file is read stops the write there, with its reason.
TEST(SettingsWriteTest, AFailedStepBeforeTheReadStopsTheWrite) {
  for (const char* step : {"MakeFolder", "WritePlace", "Begin"}) {
    NotedDisk disk;
    disk.failAt = step;
    const std::string problem =
        ReplaceSettingsFile(disk, "file", true, [](std::string_view) { return "scale=2\n"; });
    EXPECT_THAT(problem, ::testing::StartsWith(std::string("fails at ") + step));
    ASSERT_FALSE(disk.steps.empty());
    EXPECT_EQ(disk.steps.back().substr(0, disk.steps.back().find(' ')), step);
  }
}

// The scale forgotten: nothing is done where there is no file (no folder made for it), and a file
// with nothing else in it is removed, not written.
TEST(SettingsWriteTest, AForgottenScaleTouchesNoMissingFileAndRemovesAnEmptyOne) {
  const auto forget = [](std::string_view old) { return SettingsTextWithScale(old, std::nullopt); };
  NotedDisk none;
  none.exists = false;
  EXPECT_EQ(ReplaceSettingsFile(none, "file", false, forget), "");
  EXPECT_EQ(none.steps, std::vector<std::string>{"Exists file"});

  NotedDisk alone;
  alone.old.text = "scale=2\n";
  EXPECT_EQ(ReplaceSettingsFile(alone, "file", false, forget), "");
  EXPECT_EQ(alone.steps, (std::vector<std::string>{"Exists file", "WritePlace file", "Begin place",
                                                   "Read place " + kLargest, "Remove place"}));

  NotedDisk kept;
  EXPECT_EQ(ReplaceSettingsFile(kept, "file", false, forget), "");
  EXPECT_EQ(kept.written, "# mine\n");
}

// An old file that cannot be read is replaced whole: its text, whatever was read of it, is not
// kept.
TEST(SettingsWriteTest, AnUnreadableOldFileIsReplacedWhole) {
  NotedDisk disk;
  disk.old = {
      .exists = true, .text = "# half\nsca", .problem = "cannot be read: Input/output error"};
  EXPECT_EQ(ReplaceSettingsFile(disk, "file", true,
                                [](std::string_view old) { return SettingsTextWithScale(old, 4); }),
            "");
  EXPECT_EQ(disk.written, "scale=4\n");
}

}  // namespace
