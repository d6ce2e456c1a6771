#pragma once
// CanvasFit: where the reference canvas (1080 x 1920) sits in the window: scaled uniformly to
// fit and centred, never stretched. Three spaces meet here:
//   window pixels  origin top left, y down (the input queue, the draw list)
//   canvas points  origin top left, y down, 1080 x 1920 (scripts' press X Y)
//   layout space   origin bottom left, y up, 1080 x 1920 (anchors, pivots, anchored positions)
#include <glm/vec2.hpp>

namespace engine::ui {

inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;

struct CanvasFit {
  float scale = 1;        // window pixels per canvas point
  glm::vec2 offset{0};    // window position of the canvas's top left corner

  static CanvasFit ForWindow(glm::vec2 windowSize);

  glm::vec2 CanvasToWindow(glm::vec2 canvasPoint) const;
  glm::vec2 WindowToCanvas(glm::vec2 windowPoint) const;
  glm::vec2 LayoutToWindow(glm::vec2 layoutPoint) const;
  glm::vec2 WindowToLayout(glm::vec2 windowPoint) const;
};

}  // namespace engine::ui
