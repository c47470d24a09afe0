#include "solver/KeyPlan.h"

#include <cstdlib>
#include <limits>

#include "flow/HandleKey.h"
#include "flow/Replay.h"

namespace solver {

namespace {

struct Cell {
  int col = 0;
  int row = 0;
};

// Moves of one piece in a row: the cursor stays on it, so they need no Enter in between.
struct Run {
  Move first;
  std::size_t length = 0;
  Cell shift;  // how far the piece has gone at the end of the run
};

std::vector<Run> RunsOf(const std::vector<Move>& moves) {
  std::vector<Run> runs;
  for (const Move& move : moves) {
    const bool samePiece = !runs.empty() && move.shape == runs.back().first.shape &&
                           move.cell == runs.back().first.cell + runs.back().shift.col +
                                            runs.back().shift.row * kPlayColumns;
    if (!samePiece)
      runs.push_back(Run{move, 0, {}});
    Run& run = runs.back();
    ++run.length;
    run.shift.col += ColumnStep(move.direction);
    run.shift.row += RowStep(move.direction);
  }
  return runs;
}

std::uint16_t ArrowKey(int direction) {
  switch (direction) {
    case DIR_LEFT:
      return KEY_LEFT;
    case DIR_UP:
      return KEY_UP;
    case DIR_RIGHT:
      return KEY_RIGHT;
    default:
      return KEY_DOWN;
  }
}

int Distance(Cell a, Cell b) {
  return std::abs(a.col - b.col) + std::abs(a.row - b.row);
}

}  // namespace

std::vector<std::uint16_t> KeysForMoves(const std::vector<Move>& moves) {
  const std::vector<Run> runs = RunsOf(moves);

  // Shortest key count by where the cursor ends each run: a run gripped by a different cell
  // ends with the cursor on a different cell, so each run has at most four outcomes (one per
  // cell of the piece), and the best way to each is kept with the grip that led to it.
  struct Outcome {
    Cell cursor;
    long keys = 0;
    Cell grip;
    std::size_t from = 0;  // outcome of the previous run it came from
  };
  std::vector<std::vector<Outcome>> outcomes(runs.size() + 1);
  outcomes[0].push_back(Outcome{Cell{START_COLUMN, START_ROW}, 0, {}, 0});
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const Run& run = runs[r];
    const Cell topLeft{ColumnOf(run.first.cell), RowOf(run.first.cell)};
    for (int dy = 0; dy < HeightOf(run.first.shape); ++dy) {
      for (int dx = 0; dx < WidthOf(run.first.shape); ++dx) {
        const Cell grip{topLeft.col + dx, topLeft.row + dy};
        Outcome best{Cell{grip.col + run.shift.col, grip.row + run.shift.row},
                     std::numeric_limits<long>::max(), grip, 0};
        for (std::size_t p = 0; p < outcomes[r].size(); ++p) {
          const Outcome& before = outcomes[r][p];
          // Let go of the last piece, walk over, grip, slide.
          const long keys = before.keys + (r > 0 ? 1 : 0) + Distance(before.cursor, grip) + 1 +
                            static_cast<long>(run.length);
          if (keys < best.keys) {
            best.keys = keys;
            best.from = p;
          }
        }
        outcomes[r + 1].push_back(best);
      }
    }
  }

  // Walk back from the cheapest end to find the grip of every run.
  std::vector<Cell> grips(runs.size());
  std::size_t pick = 0;
  for (std::size_t i = 1; i < outcomes.back().size(); ++i)
    if (outcomes.back()[i].keys < outcomes.back()[pick].keys)
      pick = i;
  for (std::size_t r = runs.size(); r > 0; --r) {
    grips[r - 1] = outcomes[r][pick].grip;
    pick = outcomes[r][pick].from;
  }

  std::vector<std::uint16_t> keys;
  Cell cursor{START_COLUMN, START_ROW};
  std::size_t next = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (r > 0)
      keys.push_back(KEY_ENTER);
    for (; cursor.col < grips[r].col; ++cursor.col) keys.push_back(KEY_RIGHT);
    for (; cursor.col > grips[r].col; --cursor.col) keys.push_back(KEY_LEFT);
    for (; cursor.row < grips[r].row; ++cursor.row) keys.push_back(KEY_DOWN);
    for (; cursor.row > grips[r].row; --cursor.row) keys.push_back(KEY_UP);
    keys.push_back(KEY_ENTER);
    for (std::size_t i = 0; i < runs[r].length; ++i)
      keys.push_back(ArrowKey(moves[next++].direction));
    cursor.col += runs[r].shift.col;
    cursor.row += runs[r].shift.row;
  }
  return keys;
}

std::string KeyRecording(int stage, const std::vector<std::uint16_t>& keys,
                         const std::string& comment) {
  constexpr std::size_t kLineWidth = 96;
  std::string text = "# " + comment + "\nstage " + std::to_string(stage) + "\n";
  std::size_t lineLength = 0;
  for (const std::uint16_t key : keys) {
    const std::string name = KeyName(key);
    if (lineLength > 0 && lineLength + 1 + name.size() > kLineWidth) {
      text += '\n';
      lineLength = 0;
    }
    if (lineLength > 0) {
      text += ' ';
      ++lineLength;
    }
    text += name;
    lineLength += name.size();
  }
  text += '\n';
  return text;
}

}  // namespace solver
