/*
 * Holds what the shapes share: centre, flags, a creation number and the link to the physics world.
 * Awake fetches the world and adds the collider; OnDestroy removes it and drops the link. In
 * between, changes of flags, shape, layer or enabled state reach the world through Restate or
 * Woke. Lengths are checked here too, so derived shapes store finite ones of at least kMinLength.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

std::uint64_t g_nextCreationId = 0;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Collider::Collider() : _creationId(++g_nextCreationId) {}

Collider::~Collider() = default;

void Collider::SetCenter(glm::vec3 center) {
  if (!Finite(center)) {
    Log::Warning("{} on \"{}\": centre ({}, {}, {}) is not a number; kept ({}, {}, {})", TypeName(),
                 GetSceneObject().Name(), center.x, center.y, center.z, _center.x, _center.y, _center.z);
    return;
  }
  _center = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  Restate();
}

void Collider::SetStatic(bool isStatic) {
  if (_isStatic == isStatic) return;
  _isStatic = isStatic;
  Restate();
}

void Collider::ShapeChanged() {
  // Goes up even if the new value equals the old, and for a moved centre as well as for new
  // dimensions.
  ++_shapeVersion;
  Restate();
}

void Collider::Restate() {
  // Null before Awake and after OnDestroy: a setter called then only stores its value.
  if (_world) _world->Restate(*this);
}

glm::vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(_center); }

bool Collider::TakesPart() const {
  return IsActiveAndEnabled() && !IsDestroyed() && !GetSceneObject().IsDestroyed();
}

void Collider::Awake() {
  _world = &Engine::Current().Service<PhysicsWorld>();
  _world->Add(*this);
}

void Collider::OnEnable() {
  if (_world) _world->Woke(*this);
}

void Collider::OnDisable() { Restate(); }
void Collider::OnLayerChanged() { Restate(); }
void Collider::OnMarkedForDestruction() { Restate(); }

void Collider::OnDestroy() {
  if (_world) _world->Remove(*this);
  _world = nullptr;
}

float Collider::CheckedLength(float value, const char* what) const {
  // Zero passes without a warning and is raised to kMinLength; negative, infinite and NaN values
  // fall through to the warning.
  if (std::isfinite(value) && value >= 0) return std::max(value, kMinLength);
  Log::Warning("{} on \"{}\": {} {} must be a positive number; using {}", TypeName(), GetSceneObject().Name(), what,
               value, kMinLength);
  return kMinLength;
}

glm::vec3 Collider::CheckedSize(glm::vec3 value, const char* what) const {
  glm::vec3 checked = value;
  bool bad = false;
  // Each component is judged alone, with one warning for them all: (2, -1, 0) becomes (2, 0.001,
  // 0.001).
  for (int i = 0; i < 3; ++i) {
    if (std::isfinite(value[i]) && value[i] >= 0) {
      checked[i] = std::max(value[i], kMinLength);
    } else {
      checked[i] = kMinLength;
      bad = true;
    }
  }
  if (bad)
    Log::Warning("{} on \"{}\": {} ({}, {}, {}) must be positive numbers; using ({}, {}, {})", TypeName(),
                 GetSceneObject().Name(), what, value.x, value.y, value.z, checked.x, checked.y, checked.z);
  return checked;
}

void Collider::Inspect(Inspector& inspector) const {
  inspector.Field("isTrigger", IsTrigger()).Field("enabled", Enabled());
}

}  // namespace engine
