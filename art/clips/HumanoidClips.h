#pragma once
// HumanoidClips: the motions of the humanoid rig (hips, torso, head, armL, armR, legL, legR),
// shaped by a kind's MotionStyle. Angles are degrees about the part's x axis unless said:
// negative swings a hanging limb forward, positive leans an upright part forward.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/animation/AnimationClip.h"

namespace art {

struct MotionStyle {
  float scale = 1;            // body size (positions scale with it)
  float hipHeight = 0.8f;     // body units: how far the hips drop when the body lies down
  float footOffset = 0.14f;   // body units: the feet's sideways distance from the middle
  glm::vec3 armLRest{0};      // the rest poses the rig was built with
  glm::vec3 armRRest{0};
  float runCycle = 0.5f;      // seconds for two steps
  float stride = 40;          // leg swing either way
  float armSwing = 32;
  float bob = 0.05f;          // body units
  float lean = 8;
  float twist = 6;            // torso turn with the steps
  float headWobble = 0;       // sideways head roll (zombies)
  float attackLength = 0.9f;
  float roarLength = 1.2f;
};

class HumanoidClips {
 public:
  using Clip = std::shared_ptr<engine::AnimationClip>;

  static Clip Run(const MotionStyle& style);
  // The giant's heavy walk: BossWalkEvent at each footfall with the stepping foot's offset.
  static Clip BossWalk(const MotionStyle& style);
  // An overhead swing of the right arm; AttackEvent at the hit.
  static Clip Attack0(const MotionStyle& style);
  // A thrust of the left arm; AttackEvent at the hit.
  static Clip Attack1(const MotionStyle& style);
  // Tucked, then landing; JumpEndEvent at its end.
  static Clip Leap(const MotionStyle& style);
  static Clip Fall(const MotionStyle& style);
  // Falls on its back; DeathEvent as it starts.
  static Clip Die(const MotionStyle& style);
  // The giant falls on its face: GiantDeathEvent at the impact, DeathEvent after it.
  static Clip GiantDie(const MotionStyle& style);
  // Arms out, head up; RoarEvent at the shout when `withShout`, RoarEndEvent at the end.
  static Clip Roar(const MotionStyle& style, bool withShout);

  // Standing and breathing, arms hanging and swaying a little: an enemy on show.
  static Clip Idle(const MotionStyle& style);
  static Clip GuardIdle(const MotionStyle& style);
  // Still while aiming, ShootEvent as the shot leaves, then the recoil.
  static Clip GuardShoot(const MotionStyle& style);
  static Clip GuardDie(const MotionStyle& style);
};

}  // namespace art
