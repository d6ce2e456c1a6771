/*
 * Takes hits on the gate's health and, once that is used up, opens the way and ends the level.
 * TakeDamage lowers the health, reports it to the feedback and then calls GetDestroyed, which can
 * also be invoked by name from a script. The feedback and level managers are optional: without
 * them the gates still open.
 */
#include "game/enemies/AllyBase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/state/LevelManager.h"
#include "presentation/feedback/FeedbackManager.h"

void AllyBase::TakeDamage(float damage) {
  // Keeps further hits from failing the level and restarting the gate tweens after the health has
  // run out.
  if (health <= 0) return;  // fallen already
  health -= damage;
  // Reported after the subtraction, so the value can be below zero: 1 health hit for 3 gives -2.
  if (auto* feedback = VellTemplate::FeedbackManager::instance) feedback->GateHit(health, fullHealth);
  if (health <= 0) GetDestroyed();
}

void AllyBase::GetDestroyed() {
  engine::Log::Info("Gate name= " + GetSceneObject().Name());
  engine::Log::Info("GetDestroyed");
  // The wall and its gate volumes: enemies walk through, and no longer stop to attack.
  for (engine::Collider* collider : GetSceneObject().GetComponentsInChildren<engine::Collider>(true))
    collider->SetEnabled(false);
  if (auto* obstacle = GetSceneObject().GetComponent<engine::NavObstacle>()) obstacle->SetEnabled(false);
  if (auto* level = VellTemplate::LevelManager::instance) level->Fail();
  // The two gates turn by opposite angles, and either may be unset.
  if (leftGate)
    engine::Tweens::LocalRotate(leftGate->transform, {0, kGateOpenAngle, 0}, kGateOpenDuration)
        .SetEase(engine::Ease::OutBounce);
  if (rightGate)
    engine::Tweens::LocalRotate(rightGate->transform, {0, -kGateOpenAngle, 0}, kGateOpenDuration)
        .SetEase(engine::Ease::OutBounce);
}

void AllyBase::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, health, fullHealth, leftGate, rightGate);
}

bool AllyBase::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             .On(GM_METHOD(TakeDamage), {.fallback = 1})  // no number: one point
             GM_METHODS(GetDestroyed)
         || Component::Invoke(method, args);
}
