#pragma once
// Prefetch: asks the memory for cache lines now, so that a walk over data that lies scattered
// on the heap waits for several reads at once instead of for each in turn. Always inlined: GCC
// drops a call of a function whose only effect is a prefetch.
#include <cstddef>
#include <span>

namespace engine {

inline constexpr std::size_t kCacheLine = 64;

// Every cache line of `size` bytes from `start`; `kForWrite` 1 when the walk will write them.
template <int kForWrite = 0>
[[gnu::always_inline]] inline void PrefetchBytes(const void* start, std::size_t size) {
  const char* bytes = static_cast<const char*>(start);
  for (std::size_t offset = 0; offset < size; offset += kCacheLine) __builtin_prefetch(bytes + offset, kForWrite);
  if (size > 0) __builtin_prefetch(bytes + size - 1, kForWrite);
}

template <class T>
[[gnu::always_inline]] inline void Prefetch(const T* object) {
  PrefetchBytes(object, sizeof(T));
}

template <class T>
[[gnu::always_inline]] inline void PrefetchRange(std::span<const T> items) {
  PrefetchBytes(items.data(), items.size_bytes());
}

}  // namespace engine
