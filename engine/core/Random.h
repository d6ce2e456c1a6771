#pragma once
// Random: the run's one seeded generator. Same seed, same run.
// What only shows (the sparks of a dig, the wobble of a feedback shake) draws inside a
// CosmeticScope, from a second generator seeded with the first: showing more or less of it
// never moves the sequence the game's rules draw from.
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

  // While one lives, every call above draws from the cosmetic generator. Scopes nest.
  class CosmeticScope {
   public:
    CosmeticScope();
    ~CosmeticScope();
    CosmeticScope(const CosmeticScope&) = delete;
    CosmeticScope& operator=(const CosmeticScope&) = delete;

   private:
    bool _wasCosmetic;
  };
  static bool IsCosmetic();
};

}  // namespace engine
