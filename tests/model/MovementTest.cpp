#include "tests/model/PuzzleFixture.h"

namespace {

using MovementTest = PuzzleTest;

struct StageSelectCase {
  std::int32_t from;
  std::int32_t direction;
  std::int32_t to;
};

TEST_F(MovementTest, TitleArrowsPickTheStageWithinOneToTen) {
  const StageSelectCase cases[] = {
      {1, DIR_LEFT, 1},  {2, DIR_LEFT, 1}, {10, DIR_RIGHT, 10}, {9, DIR_RIGHT, 10},
      {5, DIR_RIGHT, 6}, {5, DIR_UP, 5},   {5, DIR_DOWN, 5},    {1, DIR_UP, 1},
  };
  for (const auto& c : cases) {
    ResetPuzzleState();
    InitTables();
    Puzzle.stageNumber = c.from;
    const PuzzleState before = Puzzle;
    Apply(c.direction);
    EXPECT_EQ(Puzzle.stageNumber, c.to) << "from " << c.from << " dir " << c.direction;
    EXPECT_EQ(Puzzle.cursorCol, before.cursorCol);
    EXPECT_EQ(Puzzle.targetCol, before.targetCol);
    EXPECT_EQ(Puzzle.gameState, STATE_TITLE);
  }
}

struct CursorCase {
  std::int32_t col, row, direction;
  std::int32_t expectCol, expectRow;
  std::int32_t expectTargetCol, expectTargetRow;
};

TEST_F(MovementTest, CursorStepsAndStopsAtTheWall) {
  const CursorCase cases[] = {
      {1, 5, DIR_LEFT, 1, 5, 0, 5}, {1, 5, DIR_DOWN, 1, 5, 1, 6},  {1, 5, DIR_UP, 1, 4, 1, 4},
      {4, 1, DIR_UP, 4, 1, 4, 0},   {4, 1, DIR_RIGHT, 4, 1, 5, 1}, {2, 3, DIR_RIGHT, 3, 3, 3, 3},
      {2, 3, DIR_LEFT, 1, 3, 1, 3}, {2, 5, DIR_DOWN, 2, 5, 2, 6},
  };
  for (const auto& c : cases) {
    StartStage(1);
    Puzzle.cursorCol = Puzzle.anchorCol = c.col;
    Puzzle.cursorRow = Puzzle.anchorRow = c.row;
    Apply(c.direction);
    SCOPED_TRACE(testing::Message() << "(" << c.col << "," << c.row << ") dir " << c.direction);
    EXPECT_EQ(Puzzle.cursorCol, c.expectCol);
    EXPECT_EQ(Puzzle.cursorRow, c.expectRow);
    EXPECT_EQ(Puzzle.anchorCol, c.expectCol);
    EXPECT_EQ(Puzzle.anchorRow, c.expectRow);
    EXPECT_EQ(Puzzle.targetCol, c.expectTargetCol);
    EXPECT_EQ(Puzzle.targetRow, c.expectTargetRow);
    EXPECT_EQ(BoardRows(), Rows(StageLayouts[0]));  // the cursor never moves a piece
  }
}

constexpr StageLayout Board(std::string_view r1, std::string_view r2, std::string_view r3,
                            std::string_view r4, std::string_view r5) {
  return {"######", r1, r2, r3, r4, r5, "##**##"};
}

struct PieceMoveCase {
  const char* name;
  StageLayout before;
  std::int32_t gripCol, gripRow, direction;
  StageLayout after;  // equal to `before` when the move is blocked
  std::int32_t expectState;
};

const PieceMoveCase kPieceMoves[] = {
    {"goal piece blocked by two pieces", Board("#JAAL#", "#KAAM#", "#NOPQ#", "#RSTU#", "#V  W#"), 2,
     1, DIR_DOWN, Board("#JAAL#", "#KAAM#", "#NOPQ#", "#RSTU#", "#V  W#"), STATE_PLAYING},
    {"one cell into an empty cell", Board("#JAAL#", "#KAAM#", "#NOPQ#", "#RSTU#", "#V  W#"), 2, 4,
     DIR_DOWN, Board("#JAAL#", "#KAAM#", "#NOPQ#", "#R TU#", "#VS W#"), STATE_PLAYING},
    {"one cell blocked by the exit", Board("#JAAL#", "#KAAM#", "#NOPQ#", "#R TU#", "#VS W#"), 2, 5,
     DIR_DOWN, Board("#JAAL#", "#KAAM#", "#NOPQ#", "#R TU#", "#VS W#"), STATE_PLAYING},
    {"one cell blocked by the wall", Board("#JAAL#", "#KAAM#", "#NOPQ#", "#RSTU#", "#V  W#"), 1, 5,
     DIR_LEFT, Board("#JAAL#", "#KAAM#", "#NOPQ#", "#RSTU#", "#V  W#"), STATE_PLAYING},
    {"tall piece blocked below, though its upper cell may step into its lower one",
     Board("#BAAC#", "#BAAC#", "#JKLM#", "#NOPQ#", "#T  U#"), 1, 1, DIR_DOWN,
     Board("#BAAC#", "#BAAC#", "#JKLM#", "#NOPQ#", "#T  U#"), STATE_PLAYING},
    {"tall piece slides down", Board("#  AA#", "#B AA#", "#BKLM#", "# OPQ#", "#T  U#"), 1, 3,
     DIR_DOWN, Board("#  AA#", "#  AA#", "#BKLM#", "#BOPQ#", "#T  U#"), STATE_PLAYING},
    {"tall piece slides up", Board("#  AA#", "#B AA#", "#BKLM#", "# OPQ#", "#T  U#"), 1, 2, DIR_UP,
     Board("#B AA#", "#B AA#", "# KLM#", "# OPQ#", "#T  U#"), STATE_PLAYING},
    {"wide piece slides left", Board("#JAAL#", "#KAAM#", "# FFO#", "#PQRS#", "#T  U#"), 3, 3,
     DIR_LEFT, Board("#JAAL#", "#KAAM#", "#FF O#", "#PQRS#", "#T  U#"), STATE_PLAYING},
    {"wide piece blocked on one cell only", Board("#JAAL#", "#KAAM#", "#NFF #", "#PQRS#", "#T  U#"),
     2, 3, DIR_DOWN, Board("#JAAL#", "#KAAM#", "#NFF #", "#PQRS#", "#T  U#"), STATE_PLAYING},
    {"wide piece into the exit is blocked", Board("#AAJK#", "#AALM#", "#NOPQ#", "#R  S#", "#TFFU#"),
     2, 5, DIR_DOWN, Board("#AAJK#", "#AALM#", "#NOPQ#", "#R  S#", "#TFFU#"), STATE_PLAYING},
    {"goal piece leaves through the exit", Board("#JKLM#", "#NOPQ#", "#R  S#", "#TAAU#", "#VAAW#"),
     2, 5, DIR_DOWN, Board("#JKLM#", "#NOPQ#", "#R  S#", "#T  U#", "#VAAW#"), STATE_CLEARED},
    {"goal piece beside the exit stays", Board("#JKLM#", "#NOPQ#", "#R  S#", "#AATU#", "#AAVW#"), 1,
     5, DIR_DOWN, Board("#JKLM#", "#NOPQ#", "#R  S#", "#AATU#", "#AAVW#"), STATE_PLAYING},
    {"goal piece on the right beside the exit",
     Board("#JKLM#", "#NOPQ#", "#R  S#", "#TUAA#", "#VWAA#"), 4, 4, DIR_DOWN,
     Board("#JKLM#", "#NOPQ#", "#R  S#", "#TUAA#", "#VWAA#"), STATE_PLAYING},
};

TEST_F(MovementTest, PieceMoves) {
  for (const auto& c : kPieceMoves) {
    SCOPED_TRACE(c.name);
    StartBoard(c.before, c.gripCol, c.gripRow, 1);
    const PuzzleState before = Puzzle;
    const std::int32_t piece = Puzzle.Board[c.gripCol][c.gripRow];
    Apply(c.direction);
    const bool moved = Rows(c.after) != Rows(c.before);
    const std::int32_t dx = before.dirDX[c.direction], dy = before.dirDY[c.direction];

    EXPECT_EQ(BoardRows(), Rows(c.after));
    EXPECT_EQ(Puzzle.gameState, c.expectState);
    EXPECT_EQ(Puzzle.grabMode, 1);
    EXPECT_EQ(Puzzle.heldPiece, piece);
    EXPECT_EQ(Puzzle.targetCol, c.gripCol + dx);
    EXPECT_EQ(Puzzle.targetRow, c.gripRow + dy);
    const std::int32_t shift = moved ? 1 : 0;
    EXPECT_EQ(Puzzle.cursorCol, c.gripCol + shift * dx);
    EXPECT_EQ(Puzzle.cursorRow, c.gripRow + shift * dy);
    EXPECT_EQ(Puzzle.anchorCol, Puzzle.cursorCol);
    EXPECT_EQ(Puzzle.anchorRow, Puzzle.cursorRow);
    EXPECT_EQ(Puzzle.pieceX[piece], before.pieceX[piece] + shift * dx * CELL_SIZE);
    EXPECT_EQ(Puzzle.pieceY[piece], before.pieceY[piece] + shift * dy * CELL_SIZE);
    if (c.expectState == STATE_PLAYING) {
      EXPECT_TRUE(PiecesAreConsistent());
    }
  }
}

TEST_F(MovementTest, TheClearLeavesTheGoalPieceHalfOutAndTheCursorInTheExit) {
  StartBoard(Board("#JKLM#", "#NOPQ#", "#R  S#", "#TAAU#", "#VAAW#"), 2, 5, 1);
  ASSERT_EQ(Puzzle.pieceY[GOAL_PIECE], 180);
  Apply(DIR_DOWN);
  EXPECT_EQ(Puzzle.gameState, STATE_CLEARED);
  EXPECT_EQ(Puzzle.pieceY[GOAL_PIECE], 240);
  EXPECT_EQ(Puzzle.Board[2][6], CELL_EXIT);
  EXPECT_EQ(Puzzle.Board[3][6], CELL_EXIT);
  EXPECT_EQ(Puzzle.cursorCol, 2);
  EXPECT_EQ(Puzzle.cursorRow, 6);
  EXPECT_EQ(Puzzle.MoveMarks[2][6], MARK_CLAIMED);

  // Once cleared, no arrow changes anything.
  const std::vector<std::string> board = BoardRows();
  for (std::int32_t dir : {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN}) {
    Apply(dir);
    EXPECT_EQ(BoardRows(), board);
    EXPECT_EQ(Puzzle.cursorRow, 6);
    EXPECT_EQ(Puzzle.gameState, STATE_CLEARED);
    EXPECT_EQ(Puzzle.stageNumber, 1);
  }
}

// A blocked move still leaves its scratch marks behind, and the wall ring is never marked.
TEST_F(MovementTest, MarksOfABlockedMove) {
  StartStage(1);
  Puzzle.grabMode = 1;
  Puzzle.cursorCol = Puzzle.anchorCol = 2;
  Puzzle.cursorRow = Puzzle.anchorRow = 1;
  Apply(DIR_DOWN);
  EXPECT_EQ(Puzzle.MoveMarks[1][1], MARK_OTHER);    // "J"
  EXPECT_EQ(Puzzle.MoveMarks[2][2], MARK_CLAIMED);  // the goal piece's own lower cell
  EXPECT_EQ(Puzzle.MoveMarks[2][3], MARK_OTHER);    // "O" blocks
  EXPECT_EQ(Puzzle.MoveMarks[2][5], MARK_NONE);
  for (std::int32_t c = 0; c < BOARD_COLUMNS; ++c) EXPECT_EQ(Puzzle.MoveMarks[c][0], MARK_NONE);
  EXPECT_EQ(Puzzle.pieceY[GOAL_PIECE], 0);
  EXPECT_EQ(Puzzle.cursorRow, 1);
}

}  // namespace
