#pragma once
// Clips: the animator controllers of the rigged models, one per kind, shared by every copy.
// Enemies (each kind and the giant): "run" (entry, looping), "attack-0", "attack-1" (looping
// while the enemy keeps hitting), "leap", "fall", "die", "roar", switched by the triggers of the
// same names; "roar" returns to "run" when it ends; "die" and "fall" are final.
// Events: AttackEvent at each hit, JumpEndEvent at the end of the leap, DeathEvent as the death
// starts, RoarEndEvent at the end of the roar; the giant adds RoarEvent (its shout),
// BossWalkEvent at each footfall (the stepping foot's sideways offset) and GiantDeathEvent where
// it hits the ground.
// Guards: "idle" (entry), "shoot" (ShootEvent as the shot leaves the barrel), "die", "walk" (from
// idle by the trigger "walk", back by "stand").
#include <memory>
#include <string_view>

#include "engine/animation/AnimatorController.h"

namespace art {

class Clips {
 public:
  // By enemy kind (see EnemyModels); an unknown kind gets the controller of "BASIC".
  static std::shared_ptr<const engine::AnimatorController> Enemy(std::string_view kind);
  static std::shared_ptr<const engine::AnimatorController> Guard();
  static void Clear();
};

}  // namespace art
