#include "flow/HandleKey.h"

#include "model/PuzzleState.h"

namespace {

void PressEnter(PuzzleState& p) {
  switch (p.gameState) {
    case STATE_TITLE:
      LoadStage();
      break;
    case STATE_PLAYING:
      // Only a piece can be gripped; Enter on an empty cell does nothing.
      if (p.Board[p.cursorCol][p.cursorRow] != CELL_EMPTY)
        p.grabMode = 1 - p.grabMode;
      break;
    case STATE_CLEARED:
      p.gameState = STATE_TITLE;
      break;
  }
}

void PressArrow(PuzzleState& p, std::int32_t direction) {
  p.direction = direction;
  ApplyDirection();
}

}  // namespace

void HandleKey(std::uint16_t keyCode) {
  PuzzleState& p = Puzzle;
  switch (keyCode) {
    case KEY_ENTER:
      PressEnter(p);
      break;
    case KEY_LEFT:
      PressArrow(p, DIR_LEFT);
      break;
    case KEY_UP:
      PressArrow(p, DIR_UP);
      break;
    case KEY_RIGHT:
      PressArrow(p, DIR_RIGHT);
      break;
    case KEY_DOWN:
      PressArrow(p, DIR_DOWN);
      break;
    case KEY_Z:
      if (p.gameState == STATE_PLAYING)
        LoadStage();
      break;
    case KEY_X:
      if (p.gameState == STATE_PLAYING)
        p.gameState = STATE_TITLE;
      break;
    default:
      break;
  }
}
