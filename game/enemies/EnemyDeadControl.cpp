/*
 * Keeps its collider a trigger and, when a dying enemy enters, pulls the body under the ground in
 * one hop while resizing its own object to suit that enemy.
 */
#include "game/enemies/EnemyDeadControl.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Tags.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"

namespace {

constexpr float kShrinkDuration = 0.5f;
constexpr float kPullDuration = 0.8f;
constexpr float kPullPower = 1.5f;

}  // namespace

void EnemyDeadControl::Update() {
  if (col && GetSceneObject().ActiveSelf() && !col->IsTrigger()) col->SetTrigger(true);
}

void EnemyDeadControl::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetSceneObject().CompareTag(engine::Tags::Enemy)) return;
  Enemy* enemy = other.GetSceneObject().GetComponent<Enemy>();
  if (!enemy || !enemy->isDying) return;
  engine::Transform& self = GetTransform();
  // An enemy at scale 1.5 brings this object to 1.2.
  engine::Tweens::Scale(self, 0.8f * enemy->GetTransform().LocalScale().x, kShrinkDuration);
  const glm::vec3 here = self.Position();
  // Lands half a unit towards smaller z, the base's side.
  engine::Tweens::Jump(enemy->GetTransform(), {here.x, -3, here.z - 0.5f}, kPullPower, 1, kPullDuration);
}

void EnemyDeadControl::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, col);
}
