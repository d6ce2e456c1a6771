/*
 * Passes enemies that enter the trigger volume to the guard found among the parents, whose
 * FindTarget later chooses from that list.
 */
#include "game/guards/GuardShootingSensor.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "game/enemies/Enemy.h"
#include "game/guards/Guard.h"

void GuardShootingSensor::Start() { _guard = GetSceneObject().GetComponentInParent<Guard>(); }

Guard* GuardShootingSensor::GetGuard() const { return _guard.Get(); }

void GuardShootingSensor::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetSceneObject().CompareTag(engine::Tags::Enemy)) return;
  // A contact may come before this sensor's first frame.
  if (!_guard) _guard = GetSceneObject().GetComponentInParent<Guard>();
  Guard* guard = _guard.Get();
  Enemy* enemy = other.GetSceneObject().GetComponent<Enemy>();
  // Entries are appended without a search for duplicates, so re-entering lists an enemy again;
  // FindTarget's strict distance comparison copes with that.
  if (guard && enemy) guard->nearbyEnemies.emplace_back(enemy);
}

void GuardShootingSensor::Inspect(engine::Inspector& in) const {
  GM_INSPECT(in, _guard);
}
