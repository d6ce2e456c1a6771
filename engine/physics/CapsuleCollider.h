#pragma once
// CapsuleCollider: a cylinder with round caps along one local axis. Height is end to end,
// caps included (default radius 0.5, height 2, along y); a height under two radii is a ball.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  Axis Direction() const { return _axis; }
  void SetDirection(Axis axis);

  ColliderShape ScaledShape(glm::vec3 lossyScale) const override;
  void Inspect(Inspector& inspector) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  Axis _axis = Axis::Y;
};

}  // namespace engine
