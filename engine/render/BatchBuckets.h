#pragma once
// BatchBuckets: the opaque queue's batch keys as small dense numbers. A frame has thousands of
// instances but only a few dozen keys, so putting the instances in key order is a count per
// key and one pass that places each (stable: instances of one key keep their order), in place
// of a sort of the whole queue.
#include <cstdint>
#include <vector>

namespace engine {

class BatchBuckets {
 public:
  // Forgets the keys and counts, keeps the memory.
  void Clear();
  // The key's bucket (numbered as first seen), counting one more instance in it.
  std::uint32_t Add(std::uint64_t key);
  // After the last Add: each bucket's first position when the instances stand in key order.
  // Indexed by bucket; Place hands out the positions one after another.
  void Arrange();
  std::uint32_t Place(std::uint32_t bucket) { return _next[bucket]++; }
  std::size_t Count() const { return _keys.size(); }
  std::uint64_t Key(std::uint32_t bucket) const { return _keys[bucket]; }
  std::uint32_t CountIn(std::uint32_t bucket) const { return _counts[bucket]; }
  // After Arrange: the bucket's first position, and the buckets in key order.
  std::uint32_t First(std::uint32_t bucket) const { return _first[bucket]; }
  const std::vector<std::uint32_t>& InKeyOrder() const { return _byKey; }

 private:
  std::uint32_t Slot(std::uint64_t key) const;
  void Grow();

  std::vector<std::uint64_t> _slots;  // key + 1 (keys never use the top bits), 0 when empty
  std::vector<std::uint32_t> _slotBucket;
  std::vector<std::uint64_t> _keys;  // by bucket
  std::vector<std::uint32_t> _counts;
  std::vector<std::uint32_t> _first;
  std::vector<std::uint32_t> _next;
  std::vector<std::uint32_t> _byKey;
};

}  // namespace engine
