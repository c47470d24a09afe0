// A long stream of random key presses, checked after every key against what must always hold.
#include <random>

#include "flow/HandleKey.h"
#include "tests/model/PuzzleFixture.h"

namespace {

using InvariantTest = PuzzleTest;

std::uint16_t RandomKey(std::mt19937& rng) {
  // Mostly arrows and Enter, which is where play happens; now and then a restart, a trip to the
  // title, or a key the game ignores.
  const int roll = static_cast<int>(rng() % 100);
  if (roll < 70)
    return static_cast<std::uint16_t>(KEY_LEFT + rng() % 4);
  if (roll < 90)
    return KEY_ENTER;
  if (roll < 94)
    return KEY_Z;
  if (roll < 97)
    return KEY_X;
  return static_cast<std::uint16_t>(rng() % 65536);
}

::testing::AssertionResult StateIsSound(bool cleared) {
  const PuzzleState& p = Puzzle;
  if (p.gameState < STATE_TITLE || p.gameState > STATE_CLEARED)
    return ::testing::AssertionFailure() << "gameState " << p.gameState;
  if (p.grabMode != 0 && p.grabMode != 1)
    return ::testing::AssertionFailure() << "grabMode " << p.grabMode;
  if (p.stageNumber < 1 || p.stageNumber > STAGE_COUNT)
    return ::testing::AssertionFailure() << "stageNumber " << p.stageNumber;
  if (p.cursorCol == 0 && p.cursorRow == 0)
    return ::testing::AssertionSuccess();  // no stage yet
  const std::int32_t lastRow = cleared ? EXIT_ROW : LAST_PLAY_ROW;
  if (p.cursorCol < FIRST_PLAY_COLUMN || p.cursorCol > LAST_PLAY_COLUMN ||
      p.cursorRow < FIRST_PLAY_ROW || p.cursorRow > lastRow)
    return ::testing::AssertionFailure()
           << "cursor at (" << p.cursorCol << "," << p.cursorRow << ")";
  if (p.anchorCol != p.cursorCol || p.anchorRow != p.cursorRow)
    return ::testing::AssertionFailure() << "anchor apart from the cursor";
  if (cleared)
    return ::testing::AssertionSuccess();  // the goal piece is half out
  return PiecesAreConsistent();
}

TEST_F(InvariantTest, HundredThousandRandomKeys) {
  std::mt19937 rng(20261214);
  bool boardCleared = false;  // the board on record is the one a clear left behind
  int clears = 0, stageStarts = 0;
  for (int i = 0; i < 150000; ++i) {
    const std::int32_t stateBefore = Puzzle.gameState;
    const std::uint16_t key = RandomKey(rng);
    HandleKey(key);
    if (Puzzle.gameState == STATE_PLAYING && stateBefore != STATE_PLAYING)
      boardCleared = false;
    if (key == KEY_Z && stateBefore == STATE_PLAYING)
      boardCleared = false;
    if (Puzzle.gameState == STATE_CLEARED && stateBefore == STATE_PLAYING) {
      boardCleared = true;
      ++clears;
    }
    if (key == KEY_ENTER && stateBefore == STATE_TITLE)
      ++stageStarts;
    ASSERT_TRUE(StateIsSound(boardCleared)) << "after key " << i << " (" << key << ")";
  }
  // The stream must actually have travelled: many stages started and restarts taken.
  EXPECT_GT(stageStarts, 100);
  RecordProperty("clears", clears);
}

}  // namespace
