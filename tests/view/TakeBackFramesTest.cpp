// Frames of a game with slides taken back: each Backspace shows again the very frame from before
// the slide it takes back, a board the game could already show.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "flow/HandleKey.h"
#include "flow/Replay.h"
#include "tests/support/BitmapCompare.h"
#include "view/HeadlessGame.h"

namespace {

std::vector<std::uint16_t> RecordedGame(const std::string& name) {
  std::ifstream file(std::string(QV_RECORDINGS_DIR) + "/" + name);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::optional<Recording> recording = ParseRecording(text);
  EXPECT_TRUE(recording) << name;
  return recording ? KeysFromTitle(*recording) : std::vector<std::uint16_t>{};
}

TEST(TakeBackFramesTest, EachBackspaceShowsTheFrameFromBeforeTheWrongSlide) {
  const std::vector<std::uint16_t> keys = RecordedGame("stage10-undo.txt");
  ASSERT_FALSE(keys.empty());
  HeadlessGame game;
  std::vector<TBitmap> frames{game.Frame()};  // frames[n]: after the first n keys
  int takenBack = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    game.Press(keys[i]);
    frames.push_back(game.Frame());
    if (keys[i] != KEY_BACKSPACE)
      continue;
    ++takenBack;
    const std::string label = "backspace-" + std::to_string(i);
    EXPECT_FALSE(frames[i] == frames[i - 1]) << label << ": the wrong slide shows nothing";
    EXPECT_TRUE(BitmapsEqual(frames[i + 1], frames[i - 1], label));
  }
  EXPECT_EQ(takenBack, 7);

  HeadlessGame cleared;
  for (std::uint16_t key : RecordedGame("stage10-clear.txt")) cleared.Press(key);
  EXPECT_TRUE(BitmapsEqual(game.Frame(), cleared.Frame(), "clear-screen"));
}

}  // namespace
