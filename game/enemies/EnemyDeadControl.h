#pragma once
// EnemyDeadControl: a catch volume that pulls dying enemies down into the ground as they
// cross it; living enemies pass unaffected.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

class EnemyDeadControl : public engine::Component {
 public:
  engine::Ref<engine::BoxCollider> col;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Inspect(engine::Inspector& inspector) const override;
};
