/*
 * Gives each distinct 64-bit key a bucket number in order of first appearance and counts how often
 * it was added. An open-addressed hash table finds the bucket; Arrange then works out where each
 * bucket's items start when the buckets are laid out in key order.
 */
#include "engine/render/BatchBuckets.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kFirstSlots = 64;

std::uint32_t Hash(std::uint64_t key, std::size_t slots) {
  return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & static_cast<std::uint32_t>(slots - 1);
}

}  // namespace

void BatchBuckets::Clear() {
  std::fill(_slots.begin(), _slots.end(), 0);
  _keys.clear();
  _counts.clear();
}

std::uint32_t BatchBuckets::Slot(std::uint64_t key) const {
  // Slots hold key + 1 so that 0 can mean empty, which rules out the largest 64-bit key.
  std::uint32_t s = Hash(key, _slots.size());
  while (_slots[s] != 0 && _slots[s] != key + 1) s = (s + 1) & static_cast<std::uint32_t>(_slots.size() - 1);
  return s;
}

std::uint32_t BatchBuckets::Add(std::uint64_t key) {
  // At most half the slots are filled, so probing always meets an empty one. With 32 keys in 64
  // slots the next Add grows the table to 128, even for a known key.
  if (_slots.empty() || 2 * (_keys.size() + 1) > _slots.size()) Grow();
  const std::uint32_t s = Slot(key);
  if (_slots[s] == 0) {
    _slots[s] = key + 1;
    _slotBucket[s] = static_cast<std::uint32_t>(_keys.size());
    _keys.push_back(key);
    _counts.push_back(0);
  }
  const std::uint32_t bucket = _slotBucket[s];
  ++_counts[bucket];
  return bucket;
}

// Twice the slots, the keys placed again.
void BatchBuckets::Grow() {
  // Doubling from 64 keeps the size a power of two, which the index masks rely on.
  _slots.assign(std::max(kFirstSlots, 2 * _slots.size()), 0);
  _slotBucket.assign(_slots.size(), 0);
  for (std::uint32_t bucket = 0; bucket < _keys.size(); ++bucket) {
    const std::uint32_t s = Slot(_keys[bucket]);
    _slots[s] = _keys[bucket] + 1;
    _slotBucket[s] = bucket;
  }
}

void BatchBuckets::Arrange() {
  _byKey.resize(_keys.size());
  for (std::uint32_t b = 0; b < _byKey.size(); ++b) _byKey[b] = b;
  std::sort(_byKey.begin(), _byKey.end(), [this](std::uint32_t a, std::uint32_t b) { return _keys[a] < _keys[b]; });
  _first.resize(_keys.size());
  std::uint32_t first = 0;
  for (std::uint32_t b : _byKey) {
    // With key 9 added 3 times and then key 4 twice, bucket 1 starts at 0 and bucket 0 at 2.
    _first[b] = first;
    first += _counts[b];
  }
  _next = _first;
}

}  // namespace engine
