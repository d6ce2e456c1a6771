#pragma once
// Random: the run's one seeded generator. Same seed, same run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  static std::uint32_t CurrentSeed();
  // Uniform in the closed range [min, max].
  static float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform in [0, 1].
  static float Value();
  static std::uint32_t Next();
};

}  // namespace engine
