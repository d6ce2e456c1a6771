/*
 * Translates between layer names and layer numbers by searching one fixed table, and builds masks
 * from names on top of that lookup.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A name's position is its layer number, so the order must match the constants in Layers.h.
constexpr std::array<std::string_view, 10> kLayerNames = {"Default", "Ditch",          "Enemy",    "Ground",
                                                         "Floor",   "UI",             "Ignore Raycast",
                                                         "Showcase", "Wound",         "Bullet"};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  for (std::size_t i = 0; i < kLayerNames.size(); ++i)
    if (kLayerNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(kLayerNames.size())) return {};
  return kLayerNames[static_cast<std::size_t>(layer)];
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("Layer \"" + std::string(name) + "\" is not in the layer table; it is left out of the mask");
      continue;
    }
    // For "Enemy" and "Ground" this joins bits 2 and 3, 4 | 8 = 12; repeated names change nothing.
    mask = mask | LayerMask::Of(layer);
  }
  return mask;
}

}  // namespace engine
