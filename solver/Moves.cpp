#include "solver/Moves.h"

namespace solver {

std::vector<Move> MovesFrom(Key key) {
  std::vector<Move> moves;
  ForEachMove(key, [&](Key, const Move& move) { moves.push_back(move); });
  return moves;
}

std::optional<Key> KeyAfter(Key key, const Move& wanted) {
  std::optional<Key> after;
  ForEachMove(key, [&](Key next, const Move& move) {
    if (move == wanted)
      after = next;
  });
  return after;
}

}  // namespace solver
