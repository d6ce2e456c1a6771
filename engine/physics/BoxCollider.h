#pragma once
// BoxCollider: an oriented box, size in the object's local units (default 1 x 1 x 1).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 Size() const { return _size; }
  // May change at any time, also while other colliders stand inside it.
  void SetSize(glm::vec3 size);

  ColliderShape ScaledShape(glm::vec3 lossyScale) const override;
  void Inspect(Inspector& inspector) const override;

 private:
  glm::vec3 _size{1};
};

}  // namespace engine
