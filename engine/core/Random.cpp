#include "engine/core/Random.h"

namespace engine {
namespace {

struct RandomState {
  std::mt19937 generator{1};
  std::uint32_t seed = 1;
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  State().seed = seed;
  State().generator.seed(seed);
}

std::uint32_t Random::CurrentSeed() { return State().seed; }

std::uint32_t Random::Next() { return static_cast<std::uint32_t>(State().generator()); }

// Our own mappings rather than std:: distributions, whose output differs between libraries.
float Random::Value() { return static_cast<float>(Next() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
}

}  // namespace engine
