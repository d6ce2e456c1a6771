#pragma once
// Physics: the short way to ask the running engine's PhysicsWorld. Queries see colliders
// moved since the last physics step and also hit trigger volumes; a ray that starts inside
// a collider does not hit that one.
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance on the mask's layers.
  static std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                           LayerMask mask = Layers::DefaultRaycastLayers());
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           LayerMask mask = Layers::DefaultRaycastLayers());
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            LayerMask mask = Layers::DefaultRaycastLayers());
  // Colliders touching the ball, in creation order.
  static std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius,
                                              LayerMask mask = LayerMask::Everything());
  static void SyncTransforms();
  // Pairs of colliders on these two layers are never tested nor reported (see PhysicsWorld).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace engine
