#pragma once
// EnemyQueueSensor: the trigger ring around an enemy (its `queueSensor`). Enemies' bodies are
// solid and never report touching each other; this ring, switched on only while its enemy is
// inside an obstacle's effect area, hands the enemy the bodies it meets, so that it can queue
// behind a held one. Every other contact it ignores.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Enemy;

class EnemyQueueSensor : public engine::Component {
 public:
  engine::Ref<Enemy> enemy;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Inspect(engine::Inspector& inspector) const override;
};
