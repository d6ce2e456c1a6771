#pragma once
// Points as the navigation library keeps them (three floats), and distances on the ground.
#include <glm/glm.hpp>

namespace engine::meshpoints {

inline glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }

inline glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }

inline float Distance2D(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace engine::meshpoints
