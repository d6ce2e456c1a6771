/*
 * Builds the 3 x 3 affine matrices of UI layout and carries points through them in both
 * directions. The columns hold the x axis, the y axis and the translation. Hit tests go back to
 * local space, where the rectangle is axis-aligned however it is turned.
 */
#include "engine/ui/RectLayout.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/ui/CanvasFit.h"

namespace engine::ui {

RectLayout RectLayout::Canvas() { return Canvas(CanvasFit::Current().size); }

RectLayout RectLayout::Canvas(glm::vec2 size) {
  RectLayout layout;
  layout.size = size;
  layout.pivot = {0.5f, 0.5f};
  // Local (0, 0) is the centre, so the shift by half the size puts the bottom-left corner on the
  // layout origin.
  layout.toLayout = Translation2D(layout.size * 0.5f);
  return layout;
}

glm::vec2 RectLayout::ToLayout(glm::vec2 local) const { return glm::vec2(toLayout * glm::vec3(local, 1)); }

glm::vec2 RectLayout::ToLocal(glm::vec2 layoutPoint) const {
  // Affine: solve the 2 x 2 part for the point less the translation.
  const glm::vec2 a(toLayout[0]), b(toLayout[1]), d = layoutPoint - glm::vec2(toLayout[2]);
  const float det = a.x * b.y - b.x * a.y;
  if (std::abs(det) < 1e-12f) return glm::vec2(INFINITY);  // scaled to nothing: contains no point
  // Cramer's rule: a = (2, 0), b = (0, 4), d = (6, 8) give det 8 and (24, 16) / 8 = (3, 2).
  return glm::vec2(d.x * b.y - b.x * d.y, a.x * d.y - d.x * a.y) / det;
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
