#pragma once
// DrawContext: what a graphic needs to put itself into the draw list.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/ui/CanvasFit.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

struct DrawContext {
  const RectLayout& layout;
  CanvasFit fit;
  float alpha;  // the canvas groups' product
  DrawList2D& out;

  glm::vec2 ToWindow(glm::vec2 local) const { return fit.LayoutToWindow(layout.ToLayout(local)); }
  // Window pixels per local unit, for crisp text.
  float PixelsPerUnit() const { return fit.scale * layout.UnitScale(); }
  // Corners in local space: top left, top right, bottom right, bottom left.
  void AddQuad(const glm::vec2 (&local)[4], const glm::vec2 (&uv)[4], glm::vec4 color, TextureId texture) const;
};

}  // namespace engine::ui
