// The solver's move generator against the game's own rule: on every position reachable in
// stages 1, 6 and 10, every piece is gripped and pushed in every direction through
// ApplyDirection, and the solver must agree on whether the piece moves and on the board after.
#include "solver/Moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "solver/Search.h"
#include "tests/model/PuzzleFixture.h"
#include "tests/solver/SolverTestSupport.h"

namespace {

using solver::Key;
using solver::Move;
using solver::Shape;

constexpr std::int32_t kDirections[] = {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN};

Shape ShapeOfLetter(char letter) {
  const auto [columns, rows] = ShapeOf(CellCodeOf(letter));
  return columns == 2 ? (rows == 2 ? Shape::Goal : Shape::Wide)
                      : (rows == 2 ? Shape::Tall : Shape::Small);
}

struct Piece {
  char letter;
  int col, row;  // top-left cell
  Shape shape;
};

std::vector<Piece> PiecesOf(const BoardText& rows) {
  std::vector<Piece> pieces;
  std::string seen;
  for (int row = FIRST_PLAY_ROW; row <= LAST_PLAY_ROW; ++row)
    for (int col = FIRST_PLAY_COLUMN; col <= LAST_PLAY_COLUMN; ++col) {
      const char letter = rows[row][col];
      if (letter != ' ' && seen.find(letter) == std::string::npos) {
        seen += letter;
        pieces.push_back({letter, col, row, ShapeOfLetter(letter)});
      }
    }
  return pieces;
}

std::string Describe(Key key, const Piece& piece, std::int32_t direction) {
  std::ostringstream text;
  text << piece.letter << " at (" << piece.col << "," << piece.row << ") dir " << direction
       << " on";
  for (const std::string& row : solver::LayoutRows(solver::Unpack(key))) text << " |" << row;
  return text.str();
}

// Returns a description of every disagreement (empty when there is none).
std::vector<std::string> CompareWithGame(Key key) {
  std::vector<std::string> faults;
  const BoardText rows = solver::LayoutRows(solver::Unpack(key));
  LoadPosition(solver::Unpack(key));
  const PuzzleState loaded = Puzzle;

  for (const Piece& piece : PiecesOf(rows)) {
    for (const std::int32_t direction : kDirections) {
      Puzzle = loaded;
      // Gripped by its bottom-right cell: the piece moves as a whole whichever cell holds it.
      const int gripCol = piece.col + solver::WidthOf(piece.shape) - 1;
      const int gripRow = piece.row + solver::HeightOf(piece.shape) - 1;
      Puzzle.cursorCol = Puzzle.anchorCol = gripCol;
      Puzzle.cursorRow = Puzzle.anchorRow = gripRow;
      Puzzle.grabMode = 1;
      Puzzle.direction = direction;
      ApplyDirection();

      const Move move{static_cast<std::int8_t>(solver::CellIndex(piece.col, piece.row)),
                      piece.shape, static_cast<std::int8_t>(direction)};
      const bool solverClears = move == solver::kClearingMove && solver::CanClear(key);
      const std::optional<Key> solverAfter = solver::KeyAfter(key, move);
      const bool gameClears = Puzzle.gameState == STATE_CLEARED;
      const bool gameMoved = BoardRows() != std::vector<std::string>(rows.begin(), rows.end());

      std::string fault;
      if (gameClears != solverClears) {
        fault = gameClears ? "game clears, solver does not" : "solver clears, game does not";
      } else if (solverClears) {
        if (solverAfter)
          fault = "the clearing move is also an ordinary move";
      } else if (gameMoved != solverAfter.has_value()) {
        fault = gameMoved ? "game moves, solver does not" : "solver moves, game does not";
      } else if (gameMoved) {
        if (solver::PositionOfBoard(Puzzle.Board) != solver::Unpack(*solverAfter))
          fault = "boards differ after the move";
        else if (Puzzle.cursorCol != gripCol + solver::ColumnStep(direction) ||
                 Puzzle.cursorRow != gripRow + solver::RowStep(direction))
          fault = "the cursor did not follow the piece";
      }
      if (!fault.empty())
        faults.push_back(fault + ": " + Describe(key, piece, direction));
    }
  }
  return faults;
}

class MoveDifferentialTest : public PuzzleTest, public ::testing::WithParamInterface<int> {};

TEST_P(MoveDifferentialTest, GeneratorAgreesWithTheGameOnEveryReachablePosition) {
  const solver::Exploration all =
      solver::ExploreAll(solver::Pack(solver::StagePosition(GetParam())));
  ASSERT_GT(all.positions.size(), 1000u);
  std::vector<std::string> faults;
  std::size_t moves = 0;
  for (const Key key : all.positions) {
    for (std::string& fault : CompareWithGame(key)) faults.push_back(std::move(fault));
    moves += solver::MovesFrom(key).size();
    if (faults.size() >= 5)
      break;
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " disagreements, first: " << faults.front();
  EXPECT_GT(moves, all.positions.size());  // the positions do have moves to compare
}

// The search uses a leaner generator that writes keys only; it must make the same keys in the
// same order, or the search would not be the one the differential test checks.
TEST_P(MoveDifferentialTest, SearchGeneratorMakesTheSameKeys) {
  const solver::Exploration all =
      solver::ExploreAll(solver::Pack(solver::StagePosition(GetParam())));
  std::size_t mismatches = 0;
  for (const Key key : all.positions) {
    std::vector<Key> visited;
    solver::ForEachMove(key, [&](Key next, const Move&) { visited.push_back(next); });
    Key written[solver::kMostMoves];
    const std::size_t count = solver::Successors(key, written);
    mismatches += std::vector<Key>(written, written + count) != visited;
  }
  EXPECT_EQ(mismatches, 0u);
}

INSTANTIATE_TEST_SUITE_P(Stages, MoveDifferentialTest, ::testing::Values(1, 6, 10),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

// Boards with more room than any stage: several empty cells per direction, so the generator's
// paths for a third mover and beyond, and the goal piece's free roaming, are used too.
using RoomyBoardTest = PuzzleTest;

TEST_F(RoomyBoardTest, GeneratorAgreesWithTheGame) {
  const StageLayout boards[] = {
      {"######", "#AA  #", "#AA  #", "#    #", "#    #", "#    #", "##**##"},
      {"######", "# B  #", "#JB K#", "#  AA#", "#FFAA#", "#L   #", "##**##"},
      {"######", "#J K #", "# L M#", "#N O #", "# PAA#", "#R AA#", "##**##"},
      {"######", "#B CD#", "#BJCD#", "#FF  #", "#AAGG#", "#AA  #", "##**##"},
  };
  for (const StageLayout& board : boards) {
    SCOPED_TRACE(board[1]);
    const solver::Exploration all =
        solver::ExploreAll(solver::Pack(solver::PositionOfLayout(board)));
    // A spread of a couple of thousand positions from each is enough to meet every kind of move.
    const std::size_t stride = std::max<std::size_t>(1, all.positions.size() / 2000);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < all.positions.size() && faults.size() < 5; i += stride)
      for (std::string& fault : CompareWithGame(all.positions[i]))
        faults.push_back(std::move(fault));
    EXPECT_TRUE(faults.empty()) << faults.front();
    for (const Key key : all.positions) {
      std::vector<Key> visited;
      solver::ForEachMove(key, [&](Key next, const Move&) { visited.push_back(next); });
      Key written[solver::kMostMoves];
      const std::size_t count = solver::Successors(key, written);
      ASSERT_EQ(std::vector<Key>(written, written + count), visited);
    }
  }
}

}  // namespace
