// A set of position keys: open addressing in one flat array with linear probing, which keeps a
// lookup to one or two cache lines. Keys are never removed one by one; the set empties at once.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/Position.h"

namespace solver {

class KeySet {
 public:
  // Room for `expected` keys before the first growth.
  explicit KeySet(std::size_t expected = 1024) { Rebuild(CapacityFor(expected)); }

  // Adds the key; false if it was there already.
  bool Insert(Key key) {
    if (size_ >= growAt_)
      Rebuild(slots_.size() * 2);
    Key* const slots = slots_.data();
    for (std::uint32_t i = SlotOf(key);; i = (i + 1) & mask_) {
      if (slots[i] == key)
        return false;
      if (slots[i] == kVacant) {
        slots[i] = key;
        ++size_;
        return true;
      }
    }
  }

  // Starts loading the key's home slot into the cache, ahead of an Insert.
  void Prefetch(Key key) const { __builtin_prefetch(&slots_[SlotOf(key)]); }

  // Empties the set but keeps its room.
  void Clear() {
    if (size_ == 0)
      return;
    std::fill(slots_.begin(), slots_.end(), kVacant);
    size_ = 0;
  }

 private:
  // No position packs to this: the goal piece's place never exceeds 11.
  static constexpr Key kVacant = ~Key{0};

  static std::size_t CapacityFor(std::size_t keys) {
    std::size_t capacity = 16;
    while (capacity < keys * 2) capacity *= 2;
    return capacity;
  }

  // Fibonacci hashing: the multiply spreads every bit of the key into the top bits.
  std::uint32_t SlotOf(Key key) const {
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  // Grows at half full, where linear probing still finds a key in one or two steps.
  void Rebuild(std::size_t capacity) {
    std::vector<Key> old(capacity, kVacant);
    old.swap(slots_);
    mask_ = static_cast<std::uint32_t>(capacity - 1);
    shift_ = 64 - std::countr_zero(capacity);
    growAt_ = static_cast<std::uint32_t>(capacity / 2);
    size_ = 0;
    for (Key key : old)
      if (key != kVacant)
        Insert(key);
  }

  // The counts are 32-bit on purpose: a store of a 64-bit key then cannot alias them, so the
  // compiler keeps them in registers across inserts.
  std::vector<Key> slots_;
  std::uint32_t mask_ = 0;
  std::uint32_t growAt_ = 0;
  std::uint32_t size_ = 0;
  int shift_ = 64;
};

}  // namespace solver
