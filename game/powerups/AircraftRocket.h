#pragma once
// AircraftRocket: one rocket of the aircraft strike, made at its drop and destroyed with its
// blast 4 s after it explodes. It dives nose-first along its forward axis and explodes where it
// meets the ground (or where its dive ends, when it meets none); the blast (tag "Rocket") throws
// the enemies inside it for half a second.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

class AircraftRocket : public engine::Component {
 public:
  static constexpr float kPitch = 60;
  static constexpr float kDiveLength = 12;
  static constexpr float kDiveDuration = 0.8f;
  static constexpr float kShrinkDuration = 0.4f;
  static constexpr float kBlastLive = 0.5f;
  static constexpr float kLifeAfterBlast = 4;

  engine::Ref<engine::ParticleSystem> explosionEffect;
  engine::Ref<engine::AudioSource> explosionSound;  // optional: played with the blast while sound is on

  void ActivateRocket();
  engine::Routine Explode();

  bool HasExploded() const { return _exploded; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void StartExplosion();

  bool _exploded = false;
};
