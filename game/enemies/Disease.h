#pragma once
// Disease: a blood burst where a bullet strikes its trigger volume.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class Disease : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> bloodExplosion;

  void OnTriggerEnter(engine::Collider& other) override;
  void Inspect(engine::Inspector& inspector) const override;
};
