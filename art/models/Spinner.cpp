/*
 * Adds a small turn to the object's local rotation on each update.
 */
#include "art/models/Spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace art {

void Spinner::Update() {
  engine::Transform& t = GetTransform();
  const float angle = glm::radians(degreesPerSecond * engine::Time::DeltaTime());
  // Multiplying on the right turns about the object's own axis, which must not be zero; the outer
  // normalize stops rounding drift.
  t.SetLocalRotation(glm::normalize(t.LocalRotation() * glm::angleAxis(angle, glm::normalize(axis))));
}

void Spinner::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, degreesPerSecond);
}

}  // namespace art
