/*
 * Appends one textured quad to the draw list, taking each corner from local space through the
 * layout to window pixels.
 */
#include "engine/ui/DrawContext.h"

namespace engine::ui {

void DrawContext::AddQuad(const glm::vec2 (&local)[4], const glm::vec2 (&uv)[4], glm::vec4 color,
                          TextureId texture) const {
  Quad2D quad;
  for (int i = 0; i < 4; ++i) {
    quad.corners[i] = ToWindow(local[i]);
    quad.uvs[i] = uv[i];
  }
  quad.color = color;
  quad.texture = texture;
  out.quads.push_back(quad);
}

}  // namespace engine::ui
