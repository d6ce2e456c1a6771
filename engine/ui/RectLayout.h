#pragma once
// RectLayout: one laid-out UI rectangle. Its local space has the pivot at the origin and y up;
// `toLayout` takes local points to layout space (see CanvasFit.h), with every parent's
// placement, rotation and scale folded in.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine::ui {

struct RectLayout {
  glm::mat3 toLayout{1};
  glm::vec2 size{0};
  glm::vec2 pivot{0.5f};

  // The whole canvas of the current window (CanvasFit::Current): what a root canvas is.
  static RectLayout Canvas();
  static RectLayout Canvas(glm::vec2 size);

  glm::vec2 LocalMin() const { return -pivot * size; }
  glm::vec2 LocalMax() const { return (glm::vec2(1) - pivot) * size; }
  glm::vec2 LocalCenter() const { return (glm::vec2(0.5f) - pivot) * size; }
  glm::vec2 ToLayout(glm::vec2 local) const;
  glm::vec2 ToLocal(glm::vec2 layoutPoint) const;
  bool ContainsLayoutPoint(glm::vec2 layoutPoint) const;
  // Layout units per local unit along the element's vertical axis (text picks its pixel size by it).
  float UnitScale() const;
};

// 2D affine pieces for RectLayout::toLayout.
glm::mat3 Translation2D(glm::vec2 offset);
glm::mat3 Rotation2D(float radians);
glm::mat3 Scale2D(glm::vec2 scale);

}  // namespace engine::ui
