#include "solver/Search.h"

#include <algorithm>
#include <limits>

namespace solver {

namespace {

constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

// The move that turns `from` into `to`; the search only asks for pairs one move apart.
Move MoveBetween(Key from, Key to) {
  Move found;
  ForEachMove(from, [&](Key next, const Move& move) {
    if (next == to)
      found = move;
  });
  return found;
}

// Nodes are expanded a few at a time: all their successors are made first and the set's slots
// for them fetched, then they are inserted in the order they were made, which keeps the search
// exactly breadth-first while the cache misses of the set overlap instead of queueing.
constexpr std::size_t kBatchNodes = 8;
constexpr std::size_t kBatchMoves = kBatchNodes * kMostMoves;

}  // namespace

std::uint32_t Solver::Search(Key start, bool stopAtExit) {
  seen_.Clear();
  seen_.Insert(start);
  // Raw pointers and a local count: a key stored through a vector member could, as far as the
  // compiler knows, alias the count, which would then be reloaded after every store.
  Key* reached = nullptr;
  std::uint32_t* parents = nullptr;
  std::size_t room = 0;
  const auto makeRoom = [&](std::size_t needed) {
    if (needed > reached_.size()) {
      reached_.resize(std::max({needed, 2 * reached_.size(), std::size_t{4096}}));
      parents_.resize(reached_.size());
    }
    reached = reached_.data();
    parents = parents_.data();
    room = reached_.size();
  };
  makeRoom(kBatchMoves + 1);
  reached[0] = start;
  parents[0] = kNoParent;
  std::size_t count = 1;

  Key batch[kBatchMoves];
  std::uint32_t batchParents[kBatchMoves];
  std::uint32_t exitReady = CanClear(start) ? 0 : kNotFound;
  for (std::size_t head = 0; head < count && !(stopAtExit && exitReady != kNotFound);) {
    if (count + kBatchMoves > room)
      makeRoom(count + kBatchMoves);

    std::size_t batchSize = 0;
    for (const std::size_t end = std::min(head + kBatchNodes, count); head < end; ++head) {
      const std::uint32_t parent = parents[head];
      // Undoing the move that led here returns to a position already seen: it is left out.
      const Key back = parent == kNoParent ? reached[head] : reached[parent];
      Key successors[kMostMoves];
      const std::size_t successorCount = Successors(reached[head], successors);
      for (std::size_t i = 0; i < successorCount; ++i) {
        seen_.Prefetch(successors[i]);
        batch[batchSize] = successors[i];
        batchParents[batchSize] = static_cast<std::uint32_t>(head);
        batchSize += successors[i] != back;
      }
    }

    for (std::size_t i = 0; i < batchSize; ++i) {
      // Positions are reached in order of distance, so the first one that lets the goal piece
      // out is as near as any can be. The other moves of its parent are still taken.
      if (stopAtExit && exitReady != kNotFound && batchParents[i] != parents[exitReady])
        break;
      const Key next = batch[i];
      if (!seen_.Insert(next))
        continue;
      if (exitReady == kNotFound && CanClear(next))
        exitReady = static_cast<std::uint32_t>(count);
      reached[count] = next;
      parents[count] = batchParents[i];
      ++count;
    }
  }
  reachedCount_ = count;
  return exitReady;
}

Solution Solver::Solve(Key start) {
  const std::uint32_t exitReady = Search(start, true);
  Solution solution;
  solution.statesExplored = reachedCount_;
  if (exitReady == kNotFound)
    return solution;

  solution.solved = true;
  solution.moves.push_back(kClearingMove);
  for (std::uint32_t i = exitReady; parents_[i] != kNoParent; i = parents_[i])
    solution.moves.push_back(MoveBetween(reached_[parents_[i]], reached_[i]));
  std::reverse(solution.moves.begin(), solution.moves.end());
  solution.fewestMoves = static_cast<int>(solution.moves.size());
  return solution;
}

Exploration Solver::ExploreAll(Key start) {
  Search(start, false);
  Exploration exploration;
  exploration.positions.assign(reached_.begin(), reached_.begin() + reachedCount_);
  exploration.distances.resize(reachedCount_);
  for (std::size_t i = 1; i < reachedCount_; ++i)
    exploration.distances[i] = exploration.distances[parents_[i]] + 1;
  return exploration;
}

Solution Solve(Key start) {
  return Solver().Solve(start);
}
Solution SolveStage(int stage) {
  return Solve(Pack(StagePosition(stage)));
}
Exploration ExploreAll(Key start) {
  return Solver().ExploreAll(start);
}

}  // namespace solver
