// The search's claims: a solution really clears the stage, its length is the breadth-first
// distance of the nearest position from which the goal piece can leave, and nothing shorter
// exists, checked both against the solver's complete exploration and against a plain search
// made of the game's own ApplyDirection.
#include "solver/Search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "tests/model/PuzzleFixture.h"
#include "tests/solver/SolverTestSupport.h"

namespace {

using solver::Key;

class StageSearchTest : public ::testing::TestWithParam<int> {};

TEST_P(StageSearchTest, SolutionIsAsShortAsTheCompleteSearchAllows) {
  const Key start = solver::Pack(solver::StagePosition(GetParam()));
  const solver::Solution solution = solver::Solve(start);
  ASSERT_TRUE(solution.solved);
  ASSERT_EQ(static_cast<int>(solution.moves.size()), solution.fewestMoves);
  EXPECT_EQ(solution.moves.back(), solver::kClearingMove);

  // The moves are legal one after the other and lead to where the goal piece can leave.
  Key key = start;
  for (std::size_t i = 0; i + 1 < solution.moves.size(); ++i) {
    const std::optional<Key> next = solver::KeyAfter(key, solution.moves[i]);
    ASSERT_TRUE(next) << "move " << i + 1 << " is not legal";
    key = *next;
  }
  EXPECT_TRUE(solver::CanClear(key));

  // Searching every reachable position to the end, the nearest one that lets the goal piece out
  // is one move short of the solution.
  const solver::Exploration all = solver::ExploreAll(start);
  int nearest = -1;
  for (std::size_t i = 0; i < all.positions.size(); ++i)
    if (solver::CanClear(all.positions[i]) && (nearest < 0 || all.distances[i] < nearest))
      nearest = all.distances[i];
  EXPECT_EQ(nearest + 1, solution.fewestMoves);
  EXPECT_LE(solution.statesExplored, all.positions.size());
  // Breadth-first order: distances never go down along the list.
  EXPECT_TRUE(std::is_sorted(all.distances.begin(), all.distances.end()));
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageSearchTest, ::testing::Range(1, STAGE_COUNT + 1),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

// Published figures for the classic layout, which stage 10 is: 25,955 positions can be reached
// when pieces of one shape count as the same, and the shortest solution takes 116 single-cell
// slides to bring the big piece over the exit, one more to take it out.
TEST(SearchTest, ClassicLayoutMatchesThePublishedFigures) {
  const Key start = solver::Pack(solver::StagePosition(10));
  EXPECT_EQ(solver::ExploreAll(start).positions.size(), 25955u);
  EXPECT_EQ(solver::Solve(start).fewestMoves, 117);
}

// A plain breadth-first search that knows nothing of the solver's move generator: every piece of
// a board is gripped and pushed every way with ApplyDirection. Returns the fewest moves to clear.
int FewestMovesByTheGame(const StageLayout& layout) {
  std::unordered_set<Key> seen;
  std::vector<Key> layer{solver::Pack(solver::PositionOfLayout(layout))};
  seen.insert(layer.front());
  for (int depth = 1; !layer.empty(); ++depth) {
    std::vector<Key> next;
    for (const Key key : layer) {
      LoadPosition(solver::Unpack(key));
      const PuzzleState loaded = Puzzle;
      for (int col = FIRST_PLAY_COLUMN; col <= LAST_PLAY_COLUMN; ++col) {
        for (int row = FIRST_PLAY_ROW; row <= LAST_PLAY_ROW; ++row) {
          if (loaded.Board[col][row] == CELL_EMPTY)
            continue;
          for (const std::int32_t direction : {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN}) {
            Puzzle = loaded;
            Puzzle.cursorCol = Puzzle.anchorCol = col;
            Puzzle.cursorRow = Puzzle.anchorRow = row;
            Puzzle.grabMode = 1;
            Puzzle.direction = direction;
            ApplyDirection();
            if (Puzzle.gameState == STATE_CLEARED)
              return depth;
            const Key after = solver::Pack(solver::PositionOfBoard(Puzzle.Board));
            if (seen.insert(after).second)
              next.push_back(after);
          }
        }
      }
    }
    layer.swap(next);
  }
  return -1;
}

using GameSearchTest = PuzzleTest;

TEST_F(GameSearchTest, NoShorterSolutionByTheGamesOwnMoves) {
  for (const int stage : {1, 4, 10}) {
    SCOPED_TRACE(stage);
    EXPECT_EQ(FewestMovesByTheGame(StageLayouts[stage - 1]), solver::SolveStage(stage).fewestMoves);
  }
}

struct SmallBoard {
  const char* why;
  StageLayout layout;
  bool solved;
  int fewestMoves;
  std::size_t statesExplored;  // 0: not checked
};

TEST_F(GameSearchTest, SmallBoardsWithKnownAnswers) {
  const SmallBoard cases[] = {
      {"goal over the exit already",
       {"######", "#JKLM#", "#NOPQ#", "#RS T#", "#UAAV#", "#WAAX#", "##**##"},
       true,
       1,
       1},
      {"straight down twice, then out",
       {"######", "#JKLM#", "#NAAO#", "#PAAQ#", "#R  S#", "#T  U#", "##**##"},
       true,
       3,
       0},
      // One empty cell: the small pieces can shuffle it over all sixteen cells the goal piece
      // leaves free, but the goal piece needs two to move and never can. The search must visit
      // all sixteen positions before it gives up.
      {"goal piece locked in",
       {"######", "#AAJK#", "#AALM#", "#NOPQ#", "#RSTU#", "#VW X#", "##**##"},
       false,
       0,
       16},
      {"board full",
       {"######", "#JAAK#", "#LAAM#", "#NOPQ#", "#RSTU#", "#VWXY#", "##**##"},
       false,
       0,
       1},
  };
  for (const SmallBoard& c : cases) {
    SCOPED_TRACE(c.why);
    const solver::Solution solution =
        solver::Solve(solver::Pack(solver::PositionOfLayout(c.layout)));
    EXPECT_EQ(solution.solved, c.solved);
    EXPECT_EQ(solution.fewestMoves, c.fewestMoves);
    EXPECT_EQ(static_cast<int>(solution.moves.size()), c.fewestMoves);
    if (c.statesExplored > 0) {
      EXPECT_EQ(solution.statesExplored, c.statesExplored);
    }
    EXPECT_EQ(FewestMovesByTheGame(c.layout), c.solved ? c.fewestMoves : -1);
  }
}

// One solver keeps its tables between searches; a big search before a small one must leave no
// trace in the small one's answer.
TEST(SearchTest, ReusedSolverAnswersAsAFreshOne) {
  solver::Solver reused;
  for (const int stage : {9, 1, 10, 1, 8}) {
    SCOPED_TRACE(stage);
    const Key start = solver::Pack(solver::StagePosition(stage));
    const solver::Solution again = reused.Solve(start);
    const solver::Solution fresh = solver::Solve(start);
    EXPECT_EQ(again.fewestMoves, fresh.fewestMoves);
    EXPECT_EQ(again.statesExplored, fresh.statesExplored);
    EXPECT_EQ(again.moves, fresh.moves);
  }
}

}  // namespace
