#include "game/enemies/AllyBase.h"

#include <string>

#include "engine/core/Arguments.h"
#include "engine/core/Log.h"
#include "engine/core/RefName.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/state/LevelManager.h"

using engine::NameOf;

void AllyBase::TakeDamage(float damage) {
  if (health <= 0) return;  // fallen already
  health -= damage;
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
  if (leftGate)
    engine::Tweens::LocalRotate(leftGate->transform, {0, kGateOpenAngle, 0}, kGateOpenDuration)
        .SetEase(engine::Ease::OutBounce);
  if (rightGate)
    engine::Tweens::LocalRotate(rightGate->transform, {0, -kGateOpenAngle, 0}, kGateOpenDuration)
        .SetEase(engine::Ease::OutBounce);
}

void AllyBase::Inspect(engine::Inspector& inspector) const {
  inspector.Field("health", health);
  inspector.Field("leftGate", NameOf(leftGate));
  inspector.Field("rightGate", NameOf(rightGate));
}

bool AllyBase::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  if (method == "TakeDamage") return TakeDamage(static_cast<float>(engine::NumberArgument(args, 0, 1))), true;
  if (method == "GetDestroyed") return GetDestroyed(), true;
  return Component::Invoke(method, args);
}
