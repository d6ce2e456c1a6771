#pragma once
// Ray: a half line for raycasts, made by code or by the camera from a screen point.
#include <glm/glm.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // need not be normalised; raycasts normalise it

  glm::vec3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

}  // namespace engine
