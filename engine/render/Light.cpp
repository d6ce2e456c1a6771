/*
 * Registers the light with the RenderWorld while it is enabled, and picks the first active one in
 * that list as the main light.
 */
#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Light* Light::Main() {
  RenderWorld* world = RenderWorld::Current();
  if (!world) return nullptr;
  for (Light* light : world->Lights())
    if (light->IsActiveAndEnabled()) return light;
  return nullptr;
}

glm::vec3 Light::Direction() const {
  const glm::vec3 forward = GetTransform().Forward();
  const float length = glm::length(forward);
  // A forward too short to normalise gives straight down, so callers get a unit vector without a
  // division by zero.
  return length > 1e-6f ? forward / length : glm::vec3(0, -1, 0);
}

void Light::OnEnable() {
  if (RenderWorld* world = RenderWorld::Current()) world->Add(*this);
}

void Light::OnDisable() {
  if (RenderWorld* world = RenderWorld::Current()) world->Remove(*this);
}

void Light::Inspect(Inspector& inspector) const {
  GM_INSPECT(inspector, intensity, shadows);
}

}  // namespace engine
