#pragma once
// PhysicsWorld: the engine's collision world (collision detection only, no dynamics). Once per
// fixed step it brings moved and changed colliders up to date, finds which colliders touch,
// and reports trigger enter / stay / leave to both objects' components. It also answers
// raycasts and overlap queries. Made on first use; Physics.h is the short way to query it.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class PhysicsWorld : public EngineService {
 public:
  struct QueryOptions {
    bool hitTriggers = true;
    // Off when the caller has just synced and asks many questions in a row (particles).
    bool syncFirst = true;
  };

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // One physics step: sync, detect, then dispatch the trigger callbacks. Hooked to Stage::Physics.
  void Step();
  // Pushes moved, resized, enabled and disabled colliders into the collision world.
  void SyncTransforms();

  // maxDistance may be infinite. A bad ray logs a warning and hits nothing.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryOptions options);
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    return Raycast(ray, maxDistance, mask, QueryOptions{});
  }
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask);
  // Colliders touching the ball, in creation order.
  std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius, LayerMask mask);

  // Colliders on two layers that ignore each other are never tested as a pair, nor report
  // (the table is symmetric; a layer may ignore itself). Out-of-range layers are left alone.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool IgnoresLayerCollision(int layerA, int layerB) const;

  std::size_t ColliderCount() const;
  // Touching pairs (at least one a trigger) found by the last step.
  std::size_t OverlapCount() const;

  // Called by Collider when it wakes, each time it is enabled, when anything the world reads
  // of it may have changed (flags, shape, layer, life, a mark for destruction), and when it is
  // destroyed.
  void Add(Collider& collider);
  void Woke(Collider& collider);
  void Restate(Collider& collider);
  void Remove(Collider& collider);

 private:
  struct Impl;
  Engine& _engine;
  std::unique_ptr<Impl> _impl;
  HookId _hook = 0;
};

}  // namespace engine
