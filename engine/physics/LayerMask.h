#pragma once
// LayerMask: a set of layers (bit i is layer i) that raycasts, overlap queries and particle
// collisions test against.
#include <cstdint>

namespace engine {

struct LayerMask {
  std::uint32_t bits = 0;

  static constexpr int kLayerCount = 32;

  static constexpr LayerMask None() { return {0}; }
  static constexpr LayerMask Everything() { return {~0u}; }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1u << layer} : None();
  }

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && ((bits >> layer) & 1u) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
  constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
  constexpr LayerMask operator~() const { return {~bits}; }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace engine
