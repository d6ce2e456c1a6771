#include "engine/ui/CanvasFit.h"

#include <algorithm>

namespace engine::ui {
namespace {
constexpr float kMinScale = 1e-6f;  // a minimised window must not divide by zero
}

CanvasFit CanvasFit::ForWindow(glm::vec2 windowSize) {
  CanvasFit fit;
  fit.scale = std::max(std::min(windowSize.x / kReferenceWidth, windowSize.y / kReferenceHeight), kMinScale);
  fit.offset = (windowSize - glm::vec2(kReferenceWidth, kReferenceHeight) * fit.scale) * 0.5f;
  return fit;
}

glm::vec2 CanvasFit::CanvasToWindow(glm::vec2 canvasPoint) const { return offset + canvasPoint * scale; }

glm::vec2 CanvasFit::WindowToCanvas(glm::vec2 windowPoint) const { return (windowPoint - offset) / scale; }

glm::vec2 CanvasFit::LayoutToWindow(glm::vec2 p) const { return CanvasToWindow({p.x, kReferenceHeight - p.y}); }

glm::vec2 CanvasFit::WindowToLayout(glm::vec2 windowPoint) const {
  glm::vec2 c = WindowToCanvas(windowPoint);
  return {c.x, kReferenceHeight - c.y};
}

}  // namespace engine::ui
