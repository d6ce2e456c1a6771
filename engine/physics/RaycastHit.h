#pragma once
// RaycastHit: where a ray met a collider. The collider pointer stays valid until the end of
// the frame (destruction is deferred to then).
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

}  // namespace engine
