/*
 * Turns an object about its own y axis on unscaled time, rebuilding the rotation from the starting
 * one each frame so that rounding errors do not pile up in it.
 */
#include "presentation/effects/Turntable.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace VellTemplate {

void Turntable::Start() { _start = GetTransform().LocalRotation(); }

void Turntable::Update() {
  // Wrapping keeps the angle small: 350 plus 20 becomes 10.
  _angle = std::fmod(_angle + degreesPerSecond * engine::Time::UnscaledDeltaTime(), 360.0f);
  GetTransform().SetLocalRotation(_start * glm::angleAxis(glm::radians(_angle), glm::vec3(0, 1, 0)));
}

void Turntable::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, degreesPerSecond, _angle);
}

}  // namespace VellTemplate
