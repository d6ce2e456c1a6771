/*
 * Checks the closed-form touch test between spheres, capsules and boxes, and the squared segment
 * distance, without an engine or scene. The helpers fill a ColliderShape and turn it into a placed
 * ShapeCore, which the tests pass to Touch in pairs. Touch returns an optional: a yes or no for
 * pairs that involve a sphere or capsule, and empty for two boxes.
 */
#include "engine/physics/ShapeCore.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

using engine::ColliderShape;
using engine::ShapeCore;

namespace {

ShapeCore Ball(glm::vec3 at, float radius) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius;
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  return ShapeCore::Of(s, at, glm::quat(1, 0, 0, 0));
}

// The height is the full length including both caps: radius 0.5 and height 3 put the tips 1.5 from
// the centre. Axis 1 is y, so an unrotated capsule stands upright.
ShapeCore Capsule(glm::vec3 at, float radius, float height, glm::quat rotation = {1, 0, 0, 0}, int axis = 1) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.axis = axis;
  return ShapeCore::Of(s, at, rotation);
}

// Takes half extents, so {1, 1, 1} is a cube 2 wide, unlike the full size given to
// BoxCollider::SetSize.
ShapeCore Box(glm::vec3 at, glm::vec3 half, glm::quat rotation = {1, 0, 0, 0}) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.halfExtents = half;
  return ShapeCore::Of(s, at, rotation);
}

// Lays an upright capsule along x.
const glm::quat kQuarterTurnZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
// Turns a cube so that an upright edge, not a face, points along x; for half extents of 1 that
// edge is at x = sqrt(2).
const glm::quat kEighthTurnY = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));

}  // namespace

// Each pair of the game's shapes at a known gap: a hair apart does not touch, a hair into
// each other does, and the order of the two never matters.
TEST(ShapeCore, ClosedFormTouchesAtTheTrueDistanceForEveryRoundPair) {
  struct Case {
    const char* name;
    ShapeCore p;
    ShapeCore q;
    bool touches;
  };
  // Offset on either side of exact contact, a hundred times the 1e-5 tolerance passed to Touch, so
  // the tolerance cannot flip an answer.
  const float e = 0.001f;
  // Most rows shift the position by e, but the lying capsules keep theirs and change the radius:
  // the axis is 0.5 from the edge, and the radius is 0.5 - e or 0.5 + e. At the corner, (1 + e) /
  // sqrt(3) on each axis puts the ball's centre 1 + e from the corner. In the skew rows the axis
  // passes about 0.283 from the edge, between the radii 0.28 and 0.29.
  const Case cases[] = {
      {"balls apart", Ball({0, 0, 0}, 1), Ball({2 + e, 0, 0}, 1), false},
      {"balls touching", Ball({0, 0, 0}, 1), Ball({2 - e, 0, 0}, 1), true},
      {"ball beside a capsule's side", Ball({1.5f + e, 0.3f, 0}, 1), Capsule({0, 0, 0}, 0.5f, 3), false},
      {"ball into a capsule's side", Ball({1.5f - e, 0.3f, 0}, 1), Capsule({0, 0, 0}, 0.5f, 3), true},
      {"ball over a capsule's cap", Ball({0, 2.5f + e, 0}, 1), Capsule({0, 0, 0}, 0.5f, 3), false},
      {"ball on a capsule's cap", Ball({0, 2.5f - e, 0}, 1), Capsule({0, 0, 0}, 0.5f, 3), true},
      {"crossed capsules apart", Capsule({0, 0, 0}, 0.5f, 4), Capsule({0, 0, 1 + e}, 0.5f, 4, kQuarterTurnZ), false},
      {"crossed capsules touching", Capsule({0, 0, 0}, 0.5f, 4), Capsule({0, 0, 1 - e}, 0.5f, 4, kQuarterTurnZ), true},
      {"parallel capsules apart", Capsule({0, 0, 0}, 0.5f, 2), Capsule({1 + e, 1, 0}, 0.5f, 2), false},
      {"capsules end to end", Capsule({0, 0, 0}, 0.5f, 2), Capsule({0, 2 - e, 0}, 0.5f, 2), true},
      {"ball off a box's face", Ball({2 + e, 0, 0}, 1), Box({0, 0, 0}, {1, 1, 1}), false},
      {"ball into a box's face", Ball({2 - e, 0.9f, 0}, 1), Box({0, 0, 0}, {1, 1, 1}), true},
      {"ball off a box's corner", Ball(glm::vec3(1) + glm::vec3(1 + e) / std::sqrt(3.0f), 1), Box({0, 0, 0}, {1, 1, 1}), false},
      {"ball on a box's corner", Ball(glm::vec3(1) + glm::vec3(1 - e) / std::sqrt(3.0f), 1), Box({0, 0, 0}, {1, 1, 1}), true},
      {"ball inside a box", Ball({0.2f, 0, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}), true},
      {"ball off a turned box's edge", Ball({std::sqrt(2.0f) + 0.5f + e, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}, kEighthTurnY), false},
      {"ball on a turned box's edge", Ball({std::sqrt(2.0f) + 0.5f - e, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}, kEighthTurnY), true},
      {"standing capsule off a box's face", Capsule({1.5f + e, 0.5f, 0}, 0.5f, 3), Box({0, 0, 0}, {1, 1, 1}), false},
      {"standing capsule into a box's face", Capsule({1.5f - e, 0.5f, 0}, 0.5f, 3), Box({0, 0, 0}, {1, 1, 1}), true},
      {"capsule through a box", Capsule({0, 0, 0}, 0.1f, 10), Box({0, 0, 0}, {1, 1, 1}), true},
      {"capsule above a box", Capsule({0, 3.5f + e, 0}, 0.5f, 3), Box({0, 0, 0}, {1, 1, 1}), false},
      {"hanging capsule into a box's underside", Capsule({0.3f, -2.5f + e, 0}, 0.5f, 3), Box({0, 0, 0}, {1, 1, 1}), true},
      {"lying capsule over a box's edge", Capsule({0, 1 + 0.5f / std::sqrt(2.0f), 1 + 0.5f / std::sqrt(2.0f)}, 0.5f - e, 6, kQuarterTurnZ), Box({0, 0, 0}, {1, 1, 1}), false},
      {"lying capsule on a box's edge", Capsule({0, 1 + 0.5f / std::sqrt(2.0f), 1 + 0.5f / std::sqrt(2.0f)}, 0.5f + e, 6, kQuarterTurnZ), Box({0, 0, 0}, {1, 1, 1}), true},
      // Level and turned across the box's upright edge at x = z = 1, 0.4 / sqrt(2) from it.
      {"capsule skew past a box's edge", Capsule({1.2f, 0, 1.2f}, 0.28f, 6, kEighthTurnY * kQuarterTurnZ), Box({0, 0, 0}, {1, 1, 1}), false},
      {"capsule skew on a box's edge", Capsule({1.2f, 0, 1.2f}, 0.29f, 6, kEighthTurnY * kQuarterTurnZ), Box({0, 0, 0}, {1, 1, 1}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the dereferences below, since reading an empty optional is undefined
    // behaviour; a failure here ends the whole test.
    ASSERT_TRUE(ShapeCore::Touch(c.p, c.q, 1e-5f).has_value());
    EXPECT_EQ(*ShapeCore::Touch(c.p, c.q, 1e-5f), c.touches);
    EXPECT_EQ(*ShapeCore::Touch(c.q, c.p, 1e-5f), c.touches);
  }
}

TEST(ShapeCore, BoxAgainstBoxIsLeftToTheGeneralTest) {
  // These boxes plainly overlap, yet the result is empty: it means "not decided here", not
  // "apart", so a caller has to check has_value first.
  EXPECT_FALSE(ShapeCore::Touch(Box({0, 0, 0}, {1, 1, 1}), Box({0.5f, 0, 0}, {1, 1, 1}), 0).has_value());
}

TEST(ShapeCore, DegenerateSegmentsActAsPoints) {
  // Results are squared distances. The first segment is a point, and the nearest spot on the other
  // is (3, 0, 0), giving 3 * 3 = 9.
  EXPECT_FLOAT_EQ(ShapeCore::SegmentSegment2({0, 0, 0}, {0, 0, 0}, {3, -1, 0}, {3, 1, 0}), 9);
  // Here the second segment is the point: from the end (0, 2, 0) to (1, 5, 0) is 1 + 9 = 10.
  EXPECT_FLOAT_EQ(ShapeCore::SegmentSegment2({0, 0, 0}, {0, 2, 0}, {1, 5, 0}, {1, 5, 0}), 10);
  EXPECT_FLOAT_EQ(ShapeCore::SegmentSegment2({0, 0, 0}, {0, 2, 0}, {1, 1, 0}, {1, 3, 0}), 1);  // parallel, overlapping
}
