// The solver's move generator: every slide of one piece by one cell, worked out on the packed key
// with a few shifts per shape and direction instead of the game's cell-by-cell scan. It follows
// the game's rule exactly: a piece slides if every cell it steps onto is empty or its own, and
// the goal piece leaves through the exit when Down takes its two lower cells into the two exit
// cells.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/Position.h"

namespace solver {

// One slide: the piece whose top-left cell is `cell`, one cell in `direction` (DIR_LEFT..DIR_DOWN).
struct Move {
  std::int8_t cell = 0;
  Shape shape = Shape::Small;
  std::int8_t direction = 0;
  bool operator==(const Move&) const = default;
};

// Board cell steps of a direction, and the top-left cell a move leaves the piece on.
constexpr int ColumnStep(int direction) {
  return direction == DIR_LEFT ? -1 : direction == DIR_RIGHT ? 1 : 0;
}
constexpr int RowStep(int direction) {
  return direction == DIR_UP ? -1 : direction == DIR_DOWN ? 1 : 0;
}
constexpr int Destination(const Move& move) {
  return move.cell + ColumnStep(move.direction) + RowStep(move.direction) * kPlayColumns;
}

// The move that takes the goal piece out, and whether a position allows it.
constexpr Move kClearingMove{kExitCell, Shape::Goal, DIR_DOWN};
constexpr bool CanClear(Key key) {
  return static_cast<int>(key >> kGoalShift) == kExitPlace;
}

namespace detail {

// Cell masks of board lines, and the same repeated in the key's three piece fields.
constexpr std::uint32_t kColumn1 = 0x11111;
constexpr std::uint32_t kColumn3 = 0x44444;
constexpr std::uint32_t kColumn4 = 0x88888;
constexpr std::uint32_t kRow1 = 0x0000F;
constexpr std::uint32_t kRow4 = 0x0F000;
constexpr std::uint32_t kRow5 = 0xF0000;
constexpr Key kSpread = Key{1} << kSmallShift | Key{1} << kTallShift | Key{1} << kWideShift;
constexpr Key InAllFields(std::uint32_t cells) {
  return cells * kSpread;
}
constexpr Key kTallField = Key{kAllCells} << kTallShift;
constexpr Key kWideField = Key{kAllCells} << kWideShift;
constexpr Key kPieceFields = InAllFields(kAllCells);

// Bit i of the result is bit i + offset of `mask`.
template <int offset, typename Mask>
constexpr Mask Look(Mask mask) {
  if constexpr (offset >= 0)
    return mask >> offset;
  else
    return mask << -offset;
}

// Steps in the key of a move in each direction: a piece's bit moves by the cell step within its
// field, and the goal piece's place, three to a row, moves by 1 or 3.
constexpr int kDirectionCount = 4;
constexpr int kDirections[kDirectionCount] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};
constexpr int kCellSteps[kDirectionCount] = {-1, 1, -kPlayColumns, kPlayColumns};
constexpr Key kGoalSteps[kDirectionCount] = {~Key{0} << kGoalShift, Key{1} << kGoalShift,
                                             static_cast<Key>(-kGoalPlaceColumns) << kGoalShift,
                                             static_cast<Key>(kGoalPlaceColumns) << kGoalShift};

template <int cellStep>
constexpr Key Step(Key from) {
  return Look<-cellStep>(from);
}

}  // namespace detail

// Which pieces have room to take one step, per direction (left, right, up, down).
struct Movers {
  // Laid out like the key's piece fields: bit i of a field says that the piece of that shape
  // with its top-left cell on i can go.
  Key pieces[detail::kDirectionCount];
  bool goal[detail::kDirectionCount];
  std::uint32_t goalCell;
};

inline Movers FindMovers(Key key) {
  using namespace detail;
  const std::uint32_t small = static_cast<std::uint32_t>(key >> kSmallShift) & kAllCells;
  const std::uint32_t tall = static_cast<std::uint32_t>(key >> kTallShift) & kAllCells;
  const std::uint32_t wide = static_cast<std::uint32_t>(key >> kWideShift) & kAllCells;
  const std::uint32_t goal = 1u << kGoalCellOfPlace[key >> kGoalShift];
  const std::uint32_t empty =
      ~(small | tall | tall << 4 | wide | wide << 1 | goal * 0x33u) & kAllCells;
  const Key e = empty * kSpread;

  // The cells a piece needs empty, as offsets from its top-left cell: left -1, and +3 too for a
  // tall piece; right +1 (tall +1 and +5, wide +2); up -4 (wide -4 and -3); down +4 (tall +8,
  // wide +4 and +5). A piece on the edge it would cross cannot go. A shift carries bits from one
  // field into the next only on such an edge, or where the key never has a piece of that shape
  // (a tall piece in row 5, a wide one in column 4), so the edge masks keep the fields apart;
  // what spills past the last field is cut off before it can meet the goal's place.
  const Key left = Look<-1>(e) & (Look<3>(e) | ~kTallField) & ~InAllFields(kColumn1);
  const Key right =
      ((Look<1>(e) & (Look<5>(e) | ~kTallField) & ~kWideField) | (Look<2>(e) & kWideField)) &
      ~(InAllFields(kColumn4) | Key{kColumn3} << kWideShift);
  const Key up = Look<-4>(e) & (Look<-3>(e) | ~kWideField) & ~InAllFields(kRow1);
  const Key down = ((Look<4>(e) & ~kTallField) | (Look<8>(e) & kTallField)) &
                   (Look<5>(e) | ~kWideField) & ~(InAllFields(kRow5) | Key{kRow4} << kTallShift);
  const Key pieces = key & kPieceFields;

  // The goal piece needs what a tall piece needs to go left and a wide one to go up; to the right
  // and down it needs two cells of its own.
  return Movers{
      .pieces = {pieces & left, pieces & right, pieces & up, pieces & down},
      .goal = {((left >> kTallShift) & goal) != 0,
               (Look<2>(empty) & Look<6>(empty) & ~kColumn3 & goal) != 0,
               ((up >> kWideShift) & goal) != 0, (Look<8>(empty) & Look<9>(empty) & goal) != 0},
      .goalCell = goal,
  };
}

// Calls visit(nextKey, move) for every move that leaves the goal piece on the board; the clearing
// move is not among them (see CanClear). Pieces go left, right, up and down in turn, the goal
// piece last.
template <typename Visit>
inline void ForEachMove(Key key, Visit&& visit) {
  using namespace detail;
  const Movers movers = FindMovers(key);
  for (int d = 0; d < kDirectionCount; ++d) {
    for (Key m = movers.pieces[d]; m != 0; m &= m - 1) {
      const Key from = m & (0 - m);
      const Key to = kCellSteps[d] > 0 ? from << kCellSteps[d] : from >> -kCellSteps[d];
      const int bit = std::countr_zero(from);
      const Shape shape = bit < kTallShift   ? Shape::Small
                          : bit < kWideShift ? Shape::Tall
                                             : Shape::Wide;
      visit(key ^ from ^ to, Move{static_cast<std::int8_t>(bit % kPlayCells), shape,
                                  static_cast<std::int8_t>(kDirections[d])});
    }
  }
  for (int d = 0; d < kDirectionCount; ++d)
    if (movers.goal[d])
      visit(key + kGoalSteps[d], Move{static_cast<std::int8_t>(std::countr_zero(movers.goalCell)),
                                      Shape::Goal, static_cast<std::int8_t>(kDirections[d])});
}

// Room for the moves of any position. In each direction at most one piece can step into each
// empty cell, and the goal piece leaves at least four cells filled, so there are never more
// than 4 x 16 moves; the room left over takes the spare writes of Successors.
constexpr std::size_t kMostMoves = detail::kDirectionCount * kPlayCells;

// The keys ForEachMove would visit, in the same order, written to `out` (room for kMostMoves);
// returns how many. This is the search's generator: a direction seldom has more than two movers,
// so the first two are written whether or not they exist, and only counted if they do, which
// spares the processor a branch it could not predict.
inline std::size_t Successors(Key key, Key* out) {
  using namespace detail;
  const Movers movers = FindMovers(key);
  std::size_t count = 0;
  const auto slide = [&]<int cellStep>(Key m) {
    for (int unrolled = 0; unrolled < 2; ++unrolled) {
      const Key from = m & (0 - m);
      out[count] = key ^ from ^ Step<cellStep>(from);
      count += m != 0;
      m &= m - 1;
    }
    for (; m != 0; m &= m - 1) {
      const Key from = m & (0 - m);
      out[count++] = key ^ from ^ Step<cellStep>(from);
    }
  };
  slide.template operator()<kCellSteps[0]>(movers.pieces[0]);
  slide.template operator()<kCellSteps[1]>(movers.pieces[1]);
  slide.template operator()<kCellSteps[2]>(movers.pieces[2]);
  slide.template operator()<kCellSteps[3]>(movers.pieces[3]);
  for (int d = 0; d < kDirectionCount; ++d) {
    out[count] = key + kGoalSteps[d];
    count += movers.goal[d];
  }
  return count;
}

// The moves of a position, in the generator's order, without the clearing move.
std::vector<Move> MovesFrom(Key key);
// The key after a move, or nothing if the move is not one of MovesFrom(key).
std::optional<Key> KeyAfter(Key key, const Move& move);

}  // namespace solver
