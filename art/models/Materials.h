#pragma once
// Materials: the few shared materials of the game's art. Model colours live in vertex colours,
// so most parts share Standard(); the enemies share the two body materials the game swaps.
//   EnemyDefault  lit; "_PassingtoColorA" 0 -> 1 turns the body into ash ("_PassingColor")
//   EnemyIce      the frozen look: body colours tinted and washed 0.6 of the way to pale ice
//   Balloon       lit with "_DissolveAmount" 1 (whole) -> 0 (gone); one per balloon
#include <memory>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/render/Material.h"

namespace art {

class Materials {
 public:
  static std::shared_ptr<engine::Material> Standard();
  static std::shared_ptr<engine::Material> Glow();  // unlit: flames, lamps, markers
  static std::shared_ptr<engine::Material> Water();
  static std::shared_ptr<engine::Material> EnemyDefault();
  static std::shared_ptr<engine::Material> EnemyIce();
  // A new material each call: the bomber writes its dissolve into its own material.
  static std::shared_ptr<engine::Material> Balloon();
  // See-through and unlit, tinted: the freeze wall, the bomb's ground marker.
  static std::shared_ptr<engine::Material> Ghost();
  // Particle materials by effect texture ("fx.smoke", "fx.spark", ...); shared per texture and blend.
  static std::shared_ptr<engine::Material> Particle(std::string_view texture, bool additive);
  // Trails (missile smoke, bullet streaks): alpha-blended quads on the soft spot.
  static std::shared_ptr<engine::Material> Trail();

  static glm::vec4 PassingColor();
  static void Clear();
};

}  // namespace art
