#pragma once
// Rng: a small fixed-seed generator for making content. Art is data: it must come out the same
// in every run whatever the game's seed, and making it must not draw from the run's Random.
#include <cstdint>

namespace art {

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  std::uint32_t Next();
  // Uniform in [0, 1).
  float Value();
  // Uniform in [min, max).
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // Uniform in [-1, 1).
  float Signed() { return Range(-1, 1); }

  // A repeatable value in [0, 1) for a position and a seed, without a generator's state.
  static float Hash(int x, int y, std::uint32_t seed);

 private:
  std::uint64_t _state;
};

}  // namespace art
