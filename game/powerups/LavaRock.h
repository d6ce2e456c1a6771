#pragma once
// LavaRock: the burning boulder of the lava-rock power-up. It flies in from its start point,
// lands (impact, shake, heavy haptic, burning ground) and rolls on to its end point, burning
// every enemy it touches (the enemy's side is Enemy::Burn) while the burning ground follows
// it. A boss stops it where they meet, with a burst. One reusable object, hidden between runs.
//
//   PowerupManager::Instance->lavaRock->Activate();   // after the purchase
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

class LavaRock : public engine::Component {
 public:
  static constexpr float kGrowDuration = 0.4f;
  static constexpr float kSpinDuration = 0.6f;
  static constexpr float kRunDuration = 3;
  static constexpr float kSoundFadeDelay = 2.4f;
  static constexpr float kSoundFadeDuration = 0.6f;
  static constexpr float kBurningGroundHeight = 0.5f;
  static constexpr int kLandingPoint = 1;

  engine::Ref<engine::ParticleSystem> groundBurningEffect;
  engine::Ref<engine::ParticleSystem> missileTrail;
  engine::Ref<engine::AudioSource> hitAudioSource;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::ParticleSystem> endParticle;
  engine::Ref<engine::MeshRenderer> mesh;
  engine::Ref<engine::ParticleSystem> hitBurst;  // optional: flames thrown up where the rock meets an enemy

  void Activate();
  void OnWayPointChange(int index);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void DetachBurningGround();
  void PrepareEndBurst();
  void StartRollingSound();
  void EndRun();
  void StopAtBoss();
  void SetColliderEnabled(bool enabled);
  void SetActiveFlag(bool active);

  engine::Tween _soundTween;
};
