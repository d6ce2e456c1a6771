#pragma once
// ObstacleContact: what the drawn obstacles ask of a trigger contact.
#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/Enemy.h"
#include "game/state/GameManager.h"

namespace ObstacleContact {

// The enemy behind a collider tagged "Enemy"; null for anything else (a bullet, a guard, an
// enemy's queue sensor, another obstacle).
inline Enemy* EnemyOf(const engine::Collider& other) {
  const engine::SceneObject& object = other.GetSceneObject();
  return object.CompareTag(engine::Tags::Enemy) ? object.GetComponent<Enemy>() : nullptr;
}

// The level the analytics events carry.
inline int Level() { return VellTemplate::GameManager::instance ? VellTemplate::GameManager::instance->level : 1; }

}  // namespace ObstacleContact
