#pragma once
// NearestList (internal to engine/navigation): the nearest others round an agent, nearest first,
// as its neighbour search finds them. One as near as another goes before it, unless it is as
// near as the last (then after it, or not at all if the list is full). Each slot holds a
// distance's bits above the other's place: distances here are squares, never negative nor of
// no number, so their bits order as they do. Put in without branches, as which way a candidate
// goes is a toss-up: a full list takes a farther one into the slot past its end, where it is lost.
#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {

class NearestList {
 public:
  static constexpr int kMost = 6;

  // `distanceSquared`: not negative, nor of no number.
  void Add(std::uint16_t place, float distanceSquared) {
    const std::uint64_t key = std::bit_cast<std::uint32_t>(distanceSquared);
    int before = 0;  // those strictly nearer
    for (int i = 0; i < kMost; ++i) before += (i < _count) & ((_slots[i] >> 32) < key);
    const int asFarAsLast = (_count > 0) & (key >= (_slots[std::max(_count - 1, 0)] >> 32));
    const int at = before + asFarAsLast * (_count - before);
    for (int i = kMost; i > 0; --i) {
      const std::uint64_t shift = 0 - static_cast<std::uint64_t>(i > at);
      _slots[i] = (_slots[i - 1] & shift) | (_slots[i] & ~shift);
    }
    _slots[at] = key << 32 | place;
    _count = std::min(_count + 1, kMost);
  }
  int Count() const { return _count; }
  std::uint16_t Place(int n) const { return static_cast<std::uint16_t>(_slots[n]); }

 private:
  std::uint64_t _slots[kMost + 1] = {};
  int _count = 0;
};

}  // namespace engine
