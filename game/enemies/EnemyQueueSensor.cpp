/*
 * Forwards the entering and leaving of bodies tagged Enemy to the owner, which slows down behind a
 * held enemy and walks on after it; without an owner, contacts are dropped.
 */
#include "game/enemies/EnemyQueueSensor.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "game/enemies/Enemy.h"

void EnemyQueueSensor::OnTriggerEnter(engine::Collider& other) {
  if (enemy && other.GetSceneObject().CompareTag(engine::Tags::Enemy)) enemy->OnEnemyContact(other);
}

void EnemyQueueSensor::OnTriggerExit(engine::Collider& other) {
  if (enemy && other.GetSceneObject().CompareTag(engine::Tags::Enemy)) enemy->OnEnemyContactEnded(other);
}

void EnemyQueueSensor::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, enemy); }
