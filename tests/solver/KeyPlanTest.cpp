#include "solver/KeyPlan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "flow/HandleKey.h"
#include "flow/Replay.h"
#include "solver/Search.h"
#include "tests/model/PuzzleFixture.h"

namespace {

using solver::CellIndex;
using solver::Move;
using solver::Shape;

Move MoveOf(int col, int row, Shape shape, std::int32_t direction) {
  return Move{static_cast<std::int8_t>(CellIndex(col, row)), shape,
              static_cast<std::int8_t>(direction)};
}

using KeyPlanTest = PuzzleTest;

// Stage 6: "T" sits under the cursor and slides right; then "P" at (3,4) slides down. The cursor
// has followed "T" to (2,5), so after letting go it takes one step right and one up.
TEST_F(KeyPlanTest, GripsSlidesLetsGoAndWalksOn) {
  const std::vector<std::uint16_t> keys = solver::KeysForMoves(
      {MoveOf(1, 5, Shape::Small, DIR_RIGHT), MoveOf(3, 4, Shape::Small, DIR_DOWN)});
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{KEY_ENTER, KEY_RIGHT, KEY_ENTER, KEY_RIGHT, KEY_UP,
                                              KEY_ENTER, KEY_DOWN}));

  StartStage(6);
  for (const std::uint16_t key : keys) HandleKey(key);
  EXPECT_EQ(BoardRows(), (std::vector<std::string>{"######", "#BAAC#", "#BAAC#", "#JKLM#", "#NO Q#",
                                                   "# TPU#", "##**##"}));
}

// Moves of one piece in a row share one grip, and a tall piece is taken by its cell nearer the
// cursor.
TEST_F(KeyPlanTest, OnePieceMovingTwiceIsGrippedOnceByItsNearerCell) {
  const std::vector<std::uint16_t> keys = solver::KeysForMoves(
      {MoveOf(4, 1, Shape::Tall, DIR_DOWN), MoveOf(4, 2, Shape::Tall, DIR_DOWN)});
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_UP, KEY_UP,
                                              KEY_UP, KEY_ENTER, KEY_DOWN, KEY_DOWN}));
}

// The key count the plan reaches is the least over every choice of grip cells: checked by trying
// all of them for the first runs of the stage 10 solution, where each 1 x 2 piece offers two
// cells and the goal piece four.
TEST_F(KeyPlanTest, NoChoiceOfGripsNeedsFewerKeys) {
  std::vector<Move> moves = solver::SolveStage(10).moves;
  moves.resize(24);

  // Runs of one piece, as the plan sees them.
  struct Run {
    Move first;
    int length = 0, shiftCol = 0, shiftRow = 0;
  };
  std::vector<Run> runs;
  for (const Move& m : moves) {
    if (runs.empty() ||
        m.cell != runs.back().first.cell + runs.back().shiftCol +
                      runs.back().shiftRow * solver::kPlayColumns ||
        m.shape != runs.back().first.shape)
      runs.push_back({m});
    ++runs.back().length;
    runs.back().shiftCol += solver::ColumnStep(m.direction);
    runs.back().shiftRow += solver::RowStep(m.direction);
  }
  ASSERT_GE(runs.size(), 8u);

  long fewest = -1;
  std::vector<int> choice(runs.size(), 0);
  for (;;) {
    long keys = 0;
    int col = START_COLUMN, row = START_ROW;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const Shape shape = runs[r].first.shape;
      const int gripCol = solver::ColumnOf(runs[r].first.cell) + choice[r] % solver::WidthOf(shape);
      const int gripRow = solver::RowOf(runs[r].first.cell) + choice[r] / solver::WidthOf(shape);
      keys += (r > 0) + std::abs(col - gripCol) + std::abs(row - gripRow) + 1 + runs[r].length;
      col = gripCol + runs[r].shiftCol;
      row = gripRow + runs[r].shiftRow;
    }
    if (fewest < 0 || keys < fewest)
      fewest = keys;
    std::size_t r = 0;
    for (; r < runs.size(); ++r) {
      const Shape shape = runs[r].first.shape;
      if (++choice[r] < solver::WidthOf(shape) * solver::HeightOf(shape))
        break;
      choice[r] = 0;
    }
    if (r == runs.size())
      break;
  }
  EXPECT_EQ(static_cast<long>(solver::KeysForMoves(moves).size()), fewest);
}

// The recording text is one the game's replay reads back to the same keys.
TEST(KeyRecordingTest, TextReadsBackAsTheSameRecording) {
  const std::vector<std::uint16_t> keys(150, KEY_ENTER);
  const std::string text = solver::KeyRecording(7, keys, "a comment");
  EXPECT_EQ(text.rfind("# a comment\nstage 7\n", 0), 0u);
  std::string error;
  const auto recording = ParseRecording(text, &error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->stage, 7);
  EXPECT_EQ(recording->keys, keys);
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    EXPECT_LE(end - start, 100u);
}

}  // namespace
