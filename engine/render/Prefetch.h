#pragma once
// Prefetch: asks the memory for an object's cache lines now, so that a walk over objects that
// lie scattered on the heap waits for several at once instead of for each in turn.
#include <cstddef>

namespace engine {

template <class T>
void Prefetch(const T* object) {
  constexpr std::size_t kLine = 64;
  const char* bytes = reinterpret_cast<const char*>(object);
  for (std::size_t offset = 0; offset < sizeof(T); offset += kLine) __builtin_prefetch(bytes + offset);
  __builtin_prefetch(bytes + sizeof(T) - 1);
}

}  // namespace engine
