/*
 * Passes trigger contacts on to the enemy that ObstacleContact finds behind a collider; colliders
 * without one are ignored.
 */
#include "game/obstacles/RazorWire.h"

#include "game/enemies/Enemy.h"
#include "game/obstacles/ObstacleContact.h"
#include "services/Analytics.h"

// Every placed segment logs once; the template, kept out of play, never starts.
void RazorWire::Start() { Analytics::LogEvent("RazorWire", "Level", ObstacleContact::Level()); }

void RazorWire::OnTriggerEnter(engine::Collider& other) {
  if (Enemy* enemy = ObstacleContact::EnemyOf(other)) enemy->InteractWithRazorWire(this);
}

void RazorWire::OnTriggerStay(engine::Collider& other) {
  // Repeats the call made on entering, so the enemy's handler must bear being called many times
  // per contact.
  if (Enemy* enemy = ObstacleContact::EnemyOf(other)) enemy->InteractWithRazorWire(this);
}

void RazorWire::OnTriggerExit(engine::Collider& other) {
  // The enemy is not told which segment it left.
  if (Enemy* enemy = ObstacleContact::EnemyOf(other)) enemy->StopInteractingWithRazorWire();
}

void RazorWire::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, isActive); }
