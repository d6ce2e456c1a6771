/*
 * Turns a local radius and the object's world scale into the ball used for collision.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  _radius = CheckedLength(radius, "radius");
  ShapeChanged();
}

ColliderShape SphereCollider::ScaledShape(glm::vec3 lossyScale) const {
  const glm::vec3 s = glm::abs(lossyScale);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  // Radius 0.5 at scale (1, -3, 2) gives 1.5; at zero scale kMinLength is the result.
  shape.radius = std::max(_radius * std::max({s.x, s.y, s.z}), kMinLength);
  return shape;
}

void SphereCollider::Inspect(Inspector& inspector) const {
  Collider::Inspect(inspector);
  inspector.Field("radius", _radius);
}

}  // namespace engine
