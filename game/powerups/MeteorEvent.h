#pragma once
// MeteorEvent: turns the hits of the meteor rain's particles into the game's effects. A meteor
// that strikes an enemy hurts it by one point with a small explosion and an impact sound; one
// that strikes diggable ground jolts the tile down for a moment. Strikes on the open ground only
// show their dust; every strike gives the camera a small jolt.
//
// It sits on the rain's particle system, whose particles report their collisions.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class MeteorEvent : public engine::Component {
 public:
  static constexpr int kDamage = 1;
  static constexpr float kExplosionHeight = 0.43f;
  static constexpr float kDipHeight = -0.4f;
  static constexpr float kDipDuration = 0.05f;
  static constexpr float kDipHold = 1.5f;
  // While the impact sound still plays, one hit in this many (on average) adds a copy.
  static constexpr int kOverlapChances = 10;

  engine::Ref<engine::ParticleSystem> exp;
  engine::Ref<engine::ParticleSystem> exp2;
  engine::Ref<engine::AudioSource> sound;
  engine::Ref<engine::ParticleSystem> groundImpact;  // optional: dust where a meteor meets the open ground

  void OnParticleCollisionAt(engine::SceneObject& hit, glm::vec3 point) override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void HitEnemy(engine::SceneObject& hit);
  void HitTile(engine::SceneObject& tile);
  void HitOpenGround(glm::vec3 point);
  static void Jolt();
  void PlayImpactSound();
  static void PlayAt(engine::ParticleSystem* effect, glm::vec3 at);
};
