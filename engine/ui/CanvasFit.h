#pragma once
// CanvasFit: how the canvas covers the window. The reference canvas (1080 x 1920) is scaled
// uniformly until it fits, then the canvas grows along the window's longer side to cover the
// whole window: a tall phone gets a taller canvas, a landscape window a wider one, never bands
// and never a stretch. Anchors at the canvas's edges therefore sit at the window's edges.
// Three spaces meet here:
//   window pixels  origin top left, y down (the input queue, the draw list)
//   canvas points  origin top left, y down, `size` (scripts' press X Y)
//   layout space   origin bottom left, y up, `size` (anchors, pivots, anchored positions)
// The safe area is the window less the insets that a notch, rounded corners or a system bar
// take; HUD pieces that must stay readable and pressable lie inside it.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Rect2D.h"

namespace engine::ui {

inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;

struct CanvasFit {
  float scale = 1;                                      // window pixels per canvas point
  glm::vec2 offset{0};                                  // window position of the canvas's top left corner
  glm::vec2 size{kReferenceWidth, kReferenceHeight};    // the canvas in canvas points
  glm::vec4 safeInsets{0};                              // canvas points: top, right, bottom, left

  // `insets` are window pixels in the same order (top, right, bottom, left).
  static CanvasFit ForWindow(glm::vec2 windowSize, glm::vec4 insets = glm::vec4(0));
  // The current window's (Input::WindowSize and Input::SafeInsets).
  static CanvasFit Current();

  glm::vec2 CanvasToWindow(glm::vec2 canvasPoint) const;
  glm::vec2 WindowToCanvas(glm::vec2 windowPoint) const;
  glm::vec2 LayoutToWindow(glm::vec2 layoutPoint) const;
  glm::vec2 WindowToLayout(glm::vec2 windowPoint) const;
  // The safe area in layout space (bottom-left corner and size).
  Rect2D SafeLayoutRect() const;
};

}  // namespace engine::ui
