#pragma once
// StructureModels: the land and the castle.
//   Battlefield  ground along z (enemies come from larger z) with the castle's gate line at z = 0;
//                the playing field spans x -12..12, fenced at x = +-14.5, woods beyond; a moat
//                crosses the field at z 3..5.6 except for a causeway at |x| < 4.5 in front of the
//                gate. Holes (the ditch spots' pits) are cut out of the ground.
//   DitchSpot    a 1 x 1 spot (scale it to the spot's size; 2.3 fits an enemy): "pit" (the lined
//                hole, always there), "ground" (the lid, bare earth with a light dashed square,
//                that sinks and rises; the Ditch's `parent`), "obstacleControl" (the water and
//                the earth heaped round the rim, seen while open; hidden)
//   AllyBase     the castle facing +z, gate opening |x| < 2 at z = 0; "leftGate" and "rightGate"
//                are the wings, hinged at the opening's sides, which open inwards when turned
//                to local yaw 80 and -80
#include <span>

#include <glm/vec2.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace art {

// An axis-aligned gap in the ground, in world x-z.
struct GroundHole {
  glm::vec2 center{0};
  glm::vec2 size{1};
};

class StructureModels {
 public:
  static constexpr float kMoatNear = 3.0f;  // z of the moat's castle-side bank
  static constexpr float kMoatFar = 5.6f;
  static constexpr float kCausewayHalfWidth = 4.5f;
  static constexpr float kWaterLevel = -0.3f;

  static engine::SceneObject* Battlefield(engine::Scene& scene, std::span<const GroundHole> holes = {});
  static engine::SceneObject* DitchSpot(engine::Scene& scene);
  static engine::SceneObject* AllyBase(engine::Scene& scene);
};

}  // namespace art
