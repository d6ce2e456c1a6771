#pragma once
// Collider: a shape on a scene object that the physics world tests for trigger overlaps,
// raycasts and overlap queries. It takes part while it is enabled on an active object.
// A trigger reports enter / stay / leave to the components of both objects (see PhysicsWorld);
// two colliders that are not triggers never report (there are no dynamics).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

// A collider's shape in world units, after the object's world scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;          // sphere, capsule
  float height = 2.0f;          // capsule, end to end (caps included)
  int axis = 1;                 // capsule: 0 x, 1 y, 2 z
};

class Collider : public Component {
 public:
  // Smallest length a shape may have; bad or zero sizes shrink to this.
  static constexpr float kMinLength = 1e-3f;

  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);
  // Placed with the level and never moved by the game (ground, ditches, posts and their
  // sensors): two static colliders are never tested against each other, nor report.
  bool IsStatic() const { return _isStatic; }
  void SetStatic(bool isStatic);

  // Offset of the shape from the object's origin, in the object's local space.
  glm::vec3 Center() const { return _center; }
  void SetCenter(glm::vec3 center);
  glm::vec3 WorldCenter() const;

  // Order of creation; fixes the order in which trigger callbacks are dispatched.
  std::uint64_t CreationId() const { return _creationId; }
  // Changes whenever the shape's own dimensions change.
  std::uint64_t ShapeVersion() const { return _shapeVersion; }
  // True while the physics world tests this collider.
  bool TakesPart() const;

  virtual ColliderShape ScaledShape(glm::vec3 lossyScale) const = 0;

  // The flags every collider shows; shapes add their dimensions.
  void Inspect(Inspector& inspector) const override;
  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;
  void OnLayerChanged() final;
  void OnMarkedForDestruction() final;

 protected:
  Collider();
  void ShapeChanged();
  // A length that must be positive and finite: warns and uses kMinLength otherwise.
  float CheckedLength(float value, const char* what) const;
  glm::vec3 CheckedSize(glm::vec3 value, const char* what) const;

 private:
  friend class PhysicsWorld;

  // Whatever the physics world reads of this collider and its object may have changed: the
  // world reads it again at its next sync (and only then; a body at rest is not looked at).
  void Restate();

  PhysicsWorld* _world = nullptr;
  PhysicsBody* _body = nullptr;
  glm::vec3 _center{0};
  std::uint64_t _creationId;
  std::uint64_t _shapeVersion = 0;
  bool _isTrigger = false;
  bool _isStatic = false;
};

}  // namespace engine
