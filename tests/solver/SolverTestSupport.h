// Shared helpers of the solver tests: putting a solver position on the game's own board.
#pragma once

#include <array>
#include <string>

#include "model/PuzzleState.h"
#include "solver/Position.h"

using BoardText = std::array<std::string, BOARD_ROWS>;

inline StageLayout ViewOf(const BoardText& rows) {
  StageLayout layout;
  for (std::size_t i = 0; i < rows.size(); ++i) layout[i] = rows[i];
  return layout;
}

// Loads the position into the game record the way a stage starts, lettered as LayoutRows does.
// The text must outlive nothing: LoadBoard copies the cells.
inline void LoadPosition(const solver::Position& position) {
  const BoardText rows = solver::LayoutRows(position);
  LoadBoard(ViewOf(rows));
  Puzzle.gameState = STATE_PLAYING;
  Puzzle.grabMode = 0;
}
