/*
 * Shrinks a placed obstacle into whatever tagged object its trigger volume meets.
 */
#include "game/obstacles/ObstacleParentControl.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "engine/tween/Tweens.h"

void ObstacleParentControl::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& swallower = other.GetSceneObject();
  if (!parent || !swallower.CompareTag(engine::Tags::ObstacleParentControl)) return;
  parent->transform.SetParent(&swallower.transform);
  // A scale tween still running on the obstacle would fight the shrinking.
  engine::Tweens::Kill(parent->transform);
  engine::Tweens::Scale(parent->transform, 0.0f, kShrinkDuration);
}

void ObstacleParentControl::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, parent); }
