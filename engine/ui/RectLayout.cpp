#include "engine/ui/RectLayout.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/ui/CanvasFit.h"

namespace engine::ui {

RectLayout RectLayout::Canvas() {
  RectLayout layout;
  layout.size = {kReferenceWidth, kReferenceHeight};
  layout.pivot = {0.5f, 0.5f};
  layout.toLayout = Translation2D(layout.size * 0.5f);
  return layout;
}

glm::vec2 RectLayout::ToLayout(glm::vec2 local) const { return glm::vec2(toLayout * glm::vec3(local, 1)); }

glm::vec2 RectLayout::ToLocal(glm::vec2 layoutPoint) const {
  const float det = glm::determinant(toLayout);
  if (std::abs(det) < 1e-12f) return glm::vec2(INFINITY);  // scaled to nothing: contains no point
  return glm::vec2(glm::inverse(toLayout) * glm::vec3(layoutPoint, 1));
}

bool RectLayout::ContainsLayoutPoint(glm::vec2 layoutPoint) const {
  const glm::vec2 p = ToLocal(layoutPoint);
  const glm::vec2 lo = LocalMin(), hi = LocalMax();
  return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
}

float RectLayout::UnitScale() const { return glm::length(glm::vec2(toLayout[1])); }

glm::mat3 Translation2D(glm::vec2 offset) {
  glm::mat3 m(1);
  m[2] = glm::vec3(offset, 1);
  return m;
}

glm::mat3 Rotation2D(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  glm::mat3 m(1);
  m[0] = glm::vec3(c, s, 0);
  m[1] = glm::vec3(-s, c, 0);
  return m;
}

glm::mat3 Scale2D(glm::vec2 scale) {
  glm::mat3 m(1);
  m[0][0] = scale.x;
  m[1][1] = scale.y;
  return m;
}

}  // namespace engine::ui
