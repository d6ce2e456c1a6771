/*
 * Builds shapes as closures that return a signed distance, each paired with a box around its
 * inside. The primitives compute a distance directly. The combining methods copy the distance
 * functions of their operands into a new closure, so a result does not depend on the shapes it
 * came from, and sampling it runs down the whole chain of closures.
 */
#include "art/icons/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace art {
namespace {

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // t is clamped to the segment, so points beyond an end measure to that end. The floor covers a
  // == b, where t becomes 0 and the result is the distance to a.
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// How far a point is outside a box (0 inside): never more than its distance to a shape within.
float BoxDistance(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
  return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec2(0)));
}

// Beyond this many pixels from a part's box the part is not evaluated: its box distance stands
// in, which is wrong only far from every edge (outlines and growth here stay well under it).
constexpr float kFar = 16;

}  // namespace

Shape2D Shape2D::Circle(glm::vec2 c, float r) {
  return {[c, r](glm::vec2 p) { return glm::length(p - c) - r; }, c - r, c + r};
}

Shape2D Shape2D::Ellipse(glm::vec2 c, glm::vec2 radii) {
  // Scaled circle distance, corrected by the gradient length: close enough for icons.
  return {[c, radii](glm::vec2 p) {
            // With radii (4, 2), a point 8 right of the centre has q = (2, 0), k = 2 and gradient
            // 0.25, so the distance is (2 - 1) / 0.25 = 4. The floors prevent a division by zero
            // at the centre.
            const glm::vec2 q = (p - c) / radii;
            const float k = glm::length(q);
            const glm::vec2 grad = q / (radii * std::max(k, 1e-6f));
            return (k - 1) / std::max(glm::length(grad), 1e-6f);
          },
          c - radii, c + radii};
}

Shape2D Shape2D::RoundRect(glm::vec2 min, glm::vec2 max, float radius) {
  const glm::vec2 c = (min + max) * 0.5f;
  const glm::vec2 half = (max - min) * 0.5f;
  // A 10 by 4 box takes a radius of 2 at most, which gives it fully round ends.
  radius = std::min(radius, std::min(half.x, half.y));
  return {[c, half, radius](glm::vec2 p) {
            // The first term below measures outside the inner box and the second inside it. With
            // half (5, 2) and radius 1, a point 7 right of centre gives q = (3, -1) and distance 3
            // - 1 = 2.
            const glm::vec2 q = glm::abs(p - c) - half + radius;
            return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          min, max};
}

Shape2D Shape2D::Capsule(glm::vec2 a, glm::vec2 b, float width) {
  const float r = width * 0.5f;
  return {[a, b, r](glm::vec2 p) { return SegmentDistance(p, a, b) - r; }, glm::min(a, b) - r, glm::max(a, b) + r};
}

Shape2D Shape2D::Polygon(std::span<const glm::vec2> corners) {
  // Copies of the closure share one corner list, and the caller's span may end before the shape
  // does.
  auto pts = std::make_shared<std::vector<glm::vec2>>(corners.begin(), corners.end());
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (glm::vec2 p : *pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {[pts](glm::vec2 p) {
            const auto& v = *pts;
            float d = 1e9f;
            bool inside = false;
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
              d = std::min(d, SegmentDistance(p, v[j], v[i]));
              // Counts the edges crossed by a ray towards +x; an odd count means inside. The y
              // test comes first and skips level edges, so the division is never by zero.
              if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
            }
            return inside ? -d : d;
          },
          lo, hi};
}

Shape2D Shape2D::Star(glm::vec2 c, float outer, float inner, int points, float turnDegrees) {
  std::vector<glm::vec2> corners;
  const float turn = glm::radians(turnDegrees);
  for (int i = 0; i < points * 2; ++i) {
    // Five points give ten corners 36 degrees apart, outer and inner in turn, the first towards -y
    // before the turn.
    const float a = turn - glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
    const float r = (i % 2 == 0) ? outer : inner;
    corners.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return Polygon(corners);
}

Shape2D Shape2D::Union(const Shape2D& o) const {
  return {[a = distance, alo = lo, ahi = hi, b = o.distance, blo = o.lo, bhi = o.hi](glm::vec2 p) {
            const float da = BoxDistance(p, alo, ahi), db = BoxDistance(p, blo, bhi);
            return std::min(da > kFar ? da : a(p), db > kFar ? db : b(p));
          },
          glm::min(lo, o.lo), glm::max(hi, o.hi)};
}

Shape2D Shape2D::Cut(const Shape2D& o) const {
  // Negating b swaps its inside and outside. Cutting only removes, so this shape's box still
  // holds.
  return {[a = distance, b = o.distance](glm::vec2 p) { return std::max(a(p), -b(p)); }, lo, hi};
}

Shape2D Shape2D::Intersect(const Shape2D& o) const {
  // If the boxes do not meet, lo ends up above hi on some axis.
  return {[a = distance, b = o.distance](glm::vec2 p) { return std::max(a(p), b(p)); }, glm::max(lo, o.lo),
          glm::min(hi, o.hi)};
}

Shape2D Shape2D::Grow(float pixels) const {
  // Shrinking keeps the old box, which is looser than needed but still encloses the shape.
  return {[a = distance, pixels](glm::vec2 p) { return a(p) - pixels; }, lo - std::max(pixels, 0.0f),
          hi + std::max(pixels, 0.0f)};
}

Shape2D Shape2D::Outline(float width) const {
  // A width of 4 keeps the points within 2 of the edge on either side, so the box grows by 2.
  const float h = width * 0.5f;
  return {[a = distance, h](glm::vec2 p) { return std::abs(a(p)) - h; }, lo - h, hi + h};
}

Shape2D Shape2D::Moved(glm::vec2 offset) const {
  return {[a = distance, offset](glm::vec2 p) { return a(p - offset); }, lo + offset, hi + offset};
}

}  // namespace art
