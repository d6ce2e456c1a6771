#pragma once
// PrefetchRange: asks the memory for every cache line of an array now, so that a walk that
// reads several scattered arrays waits for them at once instead of for each in turn.
#include <cstddef>
#include <span>

namespace engine {

template <class T>
void PrefetchRange(std::span<const T> items) {
  constexpr std::size_t kLine = 64;
  const char* bytes = reinterpret_cast<const char*>(items.data());
  const std::size_t size = items.size_bytes();
  for (std::size_t offset = 0; offset < size; offset += kLine) __builtin_prefetch(bytes + offset);
  if (size > 0) __builtin_prefetch(bytes + size - 1);
}

}  // namespace engine
