/*
 * Steps a 64-bit counter by a fixed constant and scrambles it with Mix, which Hash reuses on a
 * packed position.
 */
#include "art/Rng.h"

namespace art {
namespace {

// splitmix64: well mixed, tiny, and the same on every platform.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::uint32_t Rng::Next() {
  _state += 0x9E3779B97F4A7C15ull;
  return static_cast<std::uint32_t>(Mix(_state) >> 32);
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216, still
// below 1.
float Rng::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

float Rng::Hash(int x, int y, std::uint32_t seed) {
  // Going through uint32 first keeps a negative coordinate from sign-extending into the other
  // bits.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) ^
                            static_cast<std::uint32_t>(y) ^ (static_cast<std::uint64_t>(seed) << 17);
  return static_cast<float>(Mix(key) >> 40) * (1.0f / 16777216.0f);
}

}  // namespace art
