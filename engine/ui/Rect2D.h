#pragma once
// Rect2D: an axis-aligned rectangle (x, y is its minimum corner).
#include <glm/vec2.hpp>

namespace engine::ui {

struct Rect2D {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

}  // namespace engine::ui
