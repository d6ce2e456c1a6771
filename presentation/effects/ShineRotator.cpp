#include "presentation/effects/ShineRotator.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace VellTemplate {

void ShineRotator::Start() {
  engine::Transform& t = GetTransform();
  // Euler mode turns through the whole 360 degrees; each loop restarts from the start angle.
  engine::Tweens::LocalRotate(t, t.LocalEulerAngles() + glm::vec3(0, 0, 360), duration, engine::RotateMode::Euler)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void ShineRotator::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, duration); }

}  // namespace VellTemplate
