/*
 * Checks and keeps a box's local size, and scales it into world half extents on request.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
  _size = CheckedSize(size, "size");
  ShapeChanged();
}

ColliderShape BoxCollider::ScaledShape(glm::vec3 lossyScale) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  // Size 2 under a mirrored scale of -3 gives half extent 3; a zero scale gives kMinLength / 2.
  shape.halfExtents = glm::max(glm::abs(_size * lossyScale), glm::vec3(kMinLength)) * 0.5f;
  return shape;
}

void BoxCollider::Inspect(Inspector& inspector) const {
  Collider::Inspect(inspector);
  inspector.Field("size.x", _size.x).Field("size.y", _size.y).Field("size.z", _size.z);
}

}  // namespace engine
