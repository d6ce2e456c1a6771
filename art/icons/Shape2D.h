#pragma once
// Shape2D: a 2D shape as a signed distance (negative inside, in pixels) over a bounding box.
// Shapes combine (union, cut, outline, grow) and are drawn anti-aliased by IconCanvas.
#include <functional>
#include <span>

#include <glm/glm.hpp>

namespace art {

struct Shape2D {
  std::function<float(glm::vec2)> distance;
  glm::vec2 lo{0};  // bounding box, where the distance is negative
  glm::vec2 hi{0};

  static Shape2D Circle(glm::vec2 center, float radius);
  static Shape2D Ellipse(glm::vec2 center, glm::vec2 radii);
  static Shape2D RoundRect(glm::vec2 min, glm::vec2 max, float radius);
  // A thick segment with round ends.
  static Shape2D Capsule(glm::vec2 a, glm::vec2 b, float width);
  // Any simple polygon (even-odd), corners in order.
  static Shape2D Polygon(std::span<const glm::vec2> corners);
  static Shape2D Star(glm::vec2 center, float outer, float inner, int points, float turnDegrees = 0);

  Shape2D Union(const Shape2D& other) const;
  Shape2D Cut(const Shape2D& other) const;  // this minus other
  Shape2D Intersect(const Shape2D& other) const;
  Shape2D Grow(float pixels) const;          // negative shrinks
  Shape2D Outline(float width) const;        // a band of `width` centred on the edge
  Shape2D Moved(glm::vec2 offset) const;
};

}  // namespace art
