#pragma once
// ShapeCore: a collider's shape in world space as a core plus a radius: a ball is its centre,
// a capsule its segment, a box itself with no rounding. Two shapes touch when the distance
// between their cores is at most the sum of their radii, which is closed-form for every pair
// but box against box (that one is left to the general convex test).
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"

namespace engine {

struct ShapeCore {
  ColliderShape::Kind kind = ColliderShape::Kind::Sphere;
  glm::vec3 a{0};             // ball: centre; capsule: one end of the segment; box: centre
  glm::vec3 b{0};             // capsule: the other end
  glm::mat3 axes{1};          // box: its local axes in world space (columns)
  glm::vec3 halfExtents{0};   // box
  float radius = 0;           // ball, capsule

  static ShapeCore Of(const ColliderShape& shape, glm::vec3 origin, glm::quat rotation);

  // Whether the two touch (within `slop`); nothing when only the general test can tell.
  static std::optional<bool> Touch(const ShapeCore& p, const ShapeCore& q, float slop);

  // Squared distances between cores, exposed for tests.
  static float PointSegment2(glm::vec3 point, glm::vec3 s0, glm::vec3 s1);
  static float SegmentSegment2(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1);
  static float PointBox2(glm::vec3 point, const ShapeCore& box);
  static float SegmentBox2(glm::vec3 s0, glm::vec3 s1, const ShapeCore& box);
};

}  // namespace engine
