/*
 * Keeps two Mersenne Twister generators and a flag that picks which one feeds the next draw. Value
 * and both Range functions go through Next, so the flag governs them too. Seed restarts both
 * streams and leaves the flag alone.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// An arbitrary odd constant: the cosmetic stream starts elsewhere than the game's.
constexpr std::uint32_t kCosmeticSalt = 0x9E3779B9u;

struct RandomState {
  std::mt19937 generator{1};
  std::mt19937 cosmetic{1 ^ kCosmeticSalt};
  std::uint32_t seed = 1;
  bool drawingCosmetic = false;
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  State().seed = seed;
  State().generator.seed(seed);
  State().cosmetic.seed(seed ^ kCosmeticSalt);
}

std::uint32_t Random::CurrentSeed() { return State().seed; }

std::uint32_t Random::Next() {
  RandomState& state = State();
  return static_cast<std::uint32_t>(state.drawingCosmetic ? state.cosmetic() : state.generator());
}

Random::CosmeticScope::CosmeticScope() : _wasCosmetic(State().drawingCosmetic) { State().drawingCosmetic = true; }

// Restores the saved flag rather than false, so leaving an inner scope keeps an outer one in
// force.
Random::CosmeticScope::~CosmeticScope() { State().drawingCosmetic = _wasCosmetic; }

bool Random::IsCosmetic() { return State().drawingCosmetic; }

// Our own mappings rather than std:: distributions, whose output differs between libraries.
float Random::Value() { return static_cast<float>(Next() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting, because the distance between two ints can exceed an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // The high 32 bits of draw * span: for [2, 8) a draw of 2^31 gives 6 * 2^31 >> 32 = 3, so 5.
  return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
}

}  // namespace engine
