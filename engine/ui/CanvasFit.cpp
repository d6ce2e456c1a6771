#include "engine/ui/CanvasFit.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/platform/Input.h"

namespace engine::ui {
namespace {
constexpr float kMinScale = 1e-6f;  // a minimised window must not divide by zero
}

CanvasFit CanvasFit::ForWindow(glm::vec2 windowSize, glm::vec4 insets) {
  CanvasFit fit;
  fit.scale = std::max(std::min(windowSize.x / kReferenceWidth, windowSize.y / kReferenceHeight), kMinScale);
  // The reference fits; the canvas takes the rest of the window too (never smaller than the reference).
  fit.size = glm::max(windowSize / fit.scale, glm::vec2(kReferenceWidth, kReferenceHeight));
  fit.offset = (windowSize - fit.size * fit.scale) * 0.5f;
  // Insets never meet: at most half the canvas from each side.
  const glm::vec4 half(fit.size.y, fit.size.x, fit.size.y, fit.size.x);
  fit.safeInsets = glm::clamp(insets / fit.scale, glm::vec4(0), half * 0.5f);
  return fit;
}

CanvasFit CanvasFit::Current() { return ForWindow(Input::WindowSize(), Input::SafeInsets()); }

glm::vec2 CanvasFit::CanvasToWindow(glm::vec2 canvasPoint) const { return offset + canvasPoint * scale; }

glm::vec2 CanvasFit::WindowToCanvas(glm::vec2 windowPoint) const { return (windowPoint - offset) / scale; }

glm::vec2 CanvasFit::LayoutToWindow(glm::vec2 p) const { return CanvasToWindow({p.x, size.y - p.y}); }

glm::vec2 CanvasFit::WindowToLayout(glm::vec2 windowPoint) const {
  glm::vec2 c = WindowToCanvas(windowPoint);
  return {c.x, size.y - c.y};
}

Rect2D CanvasFit::SafeLayoutRect() const {
  const float top = safeInsets.x, right = safeInsets.y, bottom = safeInsets.z, left = safeInsets.w;
  return {left, bottom, size.x - left - right, size.y - top - bottom};
}

}  // namespace engine::ui
