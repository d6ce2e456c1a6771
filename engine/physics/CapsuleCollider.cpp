/*
 * Keeps a capsule's local radius, height and axis, and scales them into a world shape on request;
 * each setter marks the shape changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  _radius = CheckedLength(radius, "radius");
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = CheckedLength(height, "height");
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  _axis = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::ScaledShape(glm::vec3 lossyScale) const {
  const glm::vec3 s = glm::abs(lossyScale);
  const int axis = static_cast<int>(_axis);
  // The radius follows the larger of the two cross axes, the height the long axis.
  const float cross = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = axis;
  shape.radius = std::max(_radius * cross, kMinLength);
  // Never shorter than its two caps: radius 0.5 and height 2 along y under scale (3, 1, 1) give
  // radius 1.5 and height 3, a ball.
  shape.height = std::max(_height * s[axis], 2 * shape.radius);
  return shape;
}

void CapsuleCollider::Inspect(Inspector& inspector) const {
  Collider::Inspect(inspector);
  inspector.Field("radius", _radius).Field("height", _height);
}

}  // namespace engine
