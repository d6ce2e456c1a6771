#pragma once
// SphereCollider: a ball of a radius in local units (default 0.5); the largest axis of the
// object's world scale scales it.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);

  ColliderShape ScaledShape(glm::vec3 lossyScale) const override;
  void Inspect(Inspector& inspector) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
