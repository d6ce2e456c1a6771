#pragma once
// UnitModels: the guard, its bullet, the drawn obstacles and the freeze sweeper.
//   Guard       a humanoid in ally blue with a raised rifle; "muzzle" at the barrel's end
//               (its forward axis along the barrel)
//   Bullet      a glowing slug along +z with a short trail
//   SandBag     child 0 "removeEffect" (hidden dust cloud), children 1-4 the bags ("piece1".."piece4")
//   RazorWire   the same layout: two crossed stakes and two coils of wire
//   FreezeSweeper  a wall of ice crystals and mist, 24 units wide along x
//   DragCursor  a glowing ring of dashes lying on the ground, 1.3 units across: the point under
//               a finger that draws sandbags or razor wire
// Segments lie along their z axis, the way a drawn line turns them.
#include "art/models/Humanoid.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace art {

class UnitModels {
 public:
  static HumanoidPlan GuardPlan();
  static HumanoidModel Guard(engine::Scene& scene);
  static engine::SceneObject* Bullet(engine::Scene& scene);
  static engine::SceneObject* SandBag(engine::Scene& scene);
  static engine::SceneObject* RazorWire(engine::Scene& scene);
  static engine::SceneObject* FreezeSweeper(engine::Scene& scene);
  static engine::SceneObject* DragCursor(engine::Scene& scene);
};

}  // namespace art
