#include "engine/physics/ShapeCore.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTiny = 1e-12f;

float Dot(glm::vec3 a, glm::vec3 b) { return glm::dot(a, b); }
float Length2(glm::vec3 v) { return glm::dot(v, v); }

// The segment in the box's own frame, where the box is centred and axis-aligned.
glm::vec3 ToBox(glm::vec3 point, const ShapeCore& box) { return glm::transpose(box.axes) * (point - box.a); }

float LocalPointBox2(glm::vec3 p, glm::vec3 h) {
  const glm::vec3 outside = glm::max(glm::abs(p) - h, glm::vec3(0));
  return Length2(outside);
}

// Slab test: does the segment meet the (closed) box?
bool SegmentCrossesBox(glm::vec3 s0, glm::vec3 s1, glm::vec3 h) {
  float enter = 0, leave = 1;
  const glm::vec3 d = s1 - s0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kTiny) {
      if (std::abs(s0[i]) > h[i]) return false;
      continue;
    }
    float t0 = (-h[i] - s0[i]) / d[i];
    float t1 = (h[i] - s0[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

glm::vec3 Corner(int bits, glm::vec3 h) {
  return {(bits & 1) ? h.x : -h.x, (bits & 2) ? h.y : -h.y, (bits & 4) ? h.z : -h.z};
}

// The nearest points are an end of the segment against the box, or the segment against an
// edge of the box; a segment that meets the box is at distance 0. In the box's frame.
float LocalSegmentBox2(glm::vec3 l0, glm::vec3 l1, glm::vec3 h) {
  if (SegmentCrossesBox(l0, l1, h)) return 0;
  float best = std::min(LocalPointBox2(l0, h), LocalPointBox2(l1, h));
  for (int corner = 0; corner < 8; ++corner)
    for (int axis = 0; axis < 3; ++axis) {
      if (corner & (1 << axis)) continue;  // each edge once, from its lower corner
      best = std::min(best, ShapeCore::SegmentSegment2(l0, l1, Corner(corner, h), Corner(corner | (1 << axis), h)));
    }
  return best;
}

// Whether the whole segment lies beyond one face of the box by clearly more than `reach`: then
// it cannot touch, and the edge-by-edge distance is not needed (most candidates of a ditch are
// walkers a few metres off). The extra centimetre and percent dwarf any rounding of the exact
// test, so the answer is the one that test would give.
bool BeyondOneFace(glm::vec3 l0, glm::vec3 l1, glm::vec3 h, float reach) {
  const float clear = reach * 1.01f + 0.01f;
  for (int i = 0; i < 3; ++i)
    if (std::min(l0[i], l1[i]) > h[i] + clear || std::max(l0[i], l1[i]) < -h[i] - clear) return true;
  return false;
}

}  // namespace

ShapeCore ShapeCore::Of(const ColliderShape& shape, glm::vec3 origin, glm::quat rotation) {
  ShapeCore core;
  core.kind = shape.kind;
  core.a = core.b = origin;
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere: core.radius = shape.radius; break;
    case ColliderShape::Kind::Capsule: {
      core.radius = shape.radius;
      glm::vec3 half(0);
      half[shape.axis] = std::max(shape.height - 2 * shape.radius, 0.0f) / 2;
      const glm::vec3 offset = rotation * half;
      core.a = origin - offset;
      core.b = origin + offset;
      break;
    }
    case ColliderShape::Kind::Box:
      core.axes = glm::mat3_cast(rotation);
      core.halfExtents = shape.halfExtents;
      break;
  }
  return core;
}

float ShapeCore::PointSegment2(glm::vec3 point, glm::vec3 s0, glm::vec3 s1) {
  const glm::vec3 d = s1 - s0;
  const float length2 = Length2(d);
  const float t = length2 < kTiny ? 0 : std::clamp(Dot(point - s0, d) / length2, 0.0f, 1.0f);
  return Length2(point - (s0 + t * d));
}

// Closest points of two segments, clamped in turn on each (a standard closed form).
float ShapeCore::SegmentSegment2(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1) {
  const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const float a = Length2(d1), e = Length2(d2), f = Dot(d2, r);
  if (a < kTiny) return PointSegment2(p0, q0, q1);
  if (e < kTiny) return PointSegment2(q0, p0, p1);
  const float c = Dot(d1, r), b = Dot(d1, d2);
  const float denominator = a * e - b * b;
  float s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
  float t = (b * s + f) / e;
  if (t < 0) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1) {
    t = 1;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
  return Length2((p0 + d1 * s) - (q0 + d2 * t));
}

float ShapeCore::PointBox2(glm::vec3 point, const ShapeCore& box) {
  return LocalPointBox2(ToBox(point, box), box.halfExtents);
}

float ShapeCore::SegmentBox2(glm::vec3 s0, glm::vec3 s1, const ShapeCore& box) {
  return LocalSegmentBox2(ToBox(s0, box), ToBox(s1, box), box.halfExtents);
}

std::optional<bool> ShapeCore::Touch(const ShapeCore& p, const ShapeCore& q, float slop) {
  using Kind = ColliderShape::Kind;
  const bool pBox = p.kind == Kind::Box, qBox = q.kind == Kind::Box;
  if (pBox && qBox) return std::nullopt;
  const float reach = p.radius + q.radius + slop;
  float distance2 = 0;
  if (pBox || qBox) {
    const ShapeCore& box = pBox ? p : q;
    const ShapeCore& round = pBox ? q : p;
    if (round.kind == Kind::Sphere) {
      distance2 = PointBox2(round.a, box);
    } else {
      const glm::vec3 l0 = ToBox(round.a, box), l1 = ToBox(round.b, box);
      if (BeyondOneFace(l0, l1, box.halfExtents, reach)) return false;
      distance2 = LocalSegmentBox2(l0, l1, box.halfExtents);
    }
  } else if (p.kind == Kind::Sphere && q.kind == Kind::Sphere) {
    distance2 = Length2(p.a - q.a);
  } else if (p.kind == Kind::Sphere || q.kind == Kind::Sphere) {
    const ShapeCore& ball = p.kind == Kind::Sphere ? p : q;
    const ShapeCore& capsule = p.kind == Kind::Sphere ? q : p;
    distance2 = PointSegment2(ball.a, capsule.a, capsule.b);
  } else {
    distance2 = SegmentSegment2(p.a, p.b, q.a, q.b);
  }
  return distance2 <= reach * reach;
}

}  // namespace engine
