/*
 * Passes trigger contacts on to the enemy that ObstacleContact finds behind a collider; colliders
 * without one are ignored.
 */
#include "game/obstacles/SandBag.h"

#include "game/enemies/Enemy.h"
#include "game/obstacles/ObstacleContact.h"
#include "services/Analytics.h"

// Every placed segment logs once; the template, kept out of play, never starts.
void SandBag::Start() { Analytics::LogEvent("SandBag", "Level", ObstacleContact::Level()); }

void SandBag::OnTriggerEnter(engine::Collider& other) {
  if (Enemy* enemy = ObstacleContact::EnemyOf(other)) enemy->InteractWithSandbag(this);
}

void SandBag::OnTriggerStay(engine::Collider& other) {
  // Repeats the call made on entering, so the enemy's handler must bear being called many times
  // per contact.
  if (Enemy* enemy = ObstacleContact::EnemyOf(other)) enemy->InteractWithSandbag(this);
}

void SandBag::OnTriggerExit(engine::Collider& other) {
  // The enemy is not told which bag it left.
  if (Enemy* enemy = ObstacleContact::EnemyOf(other)) enemy->StopInteractingWithSandBag();
}

void SandBag::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, isActive); }
