/*
 * Forwards static calls to the current engine's PhysicsWorld, which is looked up anew on each
 * call; no state is kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsWorld& World() { return Engine::Current().Service<PhysicsWorld>(); }

}  // namespace

// The direction may have any usable length: the world normalizes it, so maxDistance is in world
// units.
std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask) {
  return World().Raycast(Ray{origin, direction}, maxDistance, mask);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
  return World().Raycast(ray, maxDistance, mask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  return World().RaycastAll(ray, maxDistance, mask);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask) {
  return World().OverlapSphere(centre, radius, mask);
}

// Updates placements only; trigger callbacks wait for the next physics step.
void Physics::SyncTransforms() { World().SyncTransforms(); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  World().IgnoreLayerCollision(layerA, layerB, ignore);
}

}  // namespace engine
