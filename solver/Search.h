// Breadth-first search over positions for the fewest moves that clear a board. One move is one
// piece slid by one cell; the last move is always the goal piece's Down through the exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/KeySet.h"
#include "solver/Moves.h"
#include "solver/Position.h"

namespace solver {

struct Solution {
  bool solved = false;
  int fewestMoves = 0;             // the clearing move included
  std::size_t statesExplored = 0;  // distinct positions reached when the search stopped
  std::vector<Move> moves;         // one shortest solution, ending with kClearingMove
};

// Every position reachable from a start in breadth-first order, with its distance in moves.
struct Exploration {
  std::vector<Key> positions;
  std::vector<std::uint16_t> distances;
};

// Keeps its tables from one search to the next, so that solving many boards in a row allocates
// once.
class Solver {
 public:
  // Searches layer by layer from `start` and stops at the first layer from which the goal piece
  // can leave, or when no new position is left: then `solved` is false and `statesExplored` is
  // every position reachable from the start.
  Solution Solve(Key start);
  // Runs the same search to the end, clear or not.
  Exploration ExploreAll(Key start);

 private:
  // The search itself: fills `reached_` and returns the index of the first position that lets
  // the goal piece out (stopping there if asked), or kNotFound.
  static constexpr std::uint32_t kNotFound = ~std::uint32_t{0};
  std::uint32_t Search(Key start, bool stopAtExit);

  // Room from the start for the middle stages, which then never have to grow the set.
  KeySet seen_{std::size_t{1} << 15};
  // Positions in the order they were reached, each with the index of the one it came from. The
  // vectors only grow; `reachedCount_` says how much of them this search has filled.
  std::vector<Key> reached_;
  std::vector<std::uint32_t> parents_;
  std::size_t reachedCount_ = 0;
};

// One-off searches, each with tables of its own.
Solution Solve(Key start);
Solution SolveStage(int stage);
Exploration ExploreAll(Key start);

}  // namespace solver
