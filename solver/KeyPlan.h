// Playing a solution with the game's own keys: the cursor steps onto a cell of the piece, Enter
// grips it, the arrows slide it (the cursor goes along with the gripped cell), and Enter lets go
// before the cursor moves on to the next piece.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver/Moves.h"

namespace solver {

// The keys that make `moves` from the start of a stage, where the cursor is on (1,5) and nothing
// is gripped. Of the cells a piece can be gripped by, each run of moves of one piece takes the
// one that gives the fewest key presses for the whole list.
std::vector<std::uint16_t> KeysForMoves(const std::vector<Move>& moves);

// The keys as a recording of `stage` (see flow/Replay.h): a comment line, "stage N", then the
// key names, a few dozen to a line. `comment` goes after "# " on the first line.
std::string KeyRecording(int stage, const std::vector<std::uint16_t>& keys,
                         const std::string& comment);

}  // namespace solver
