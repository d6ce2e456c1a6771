/*
 * Appends four vertices per quad and lengthens the last batch while texture and blend match;
 * otherwise a new batch opens, so overlapping quads keep their order.
 */
#include "engine/render/UiBatcher.h"

namespace engine {

void UiBatcher::Build(const DrawList2D& list, SceneDrawList& out) {
  out.uiVertices.reserve(out.uiVertices.size() + list.quads.size() * 4);
  for (const Quad2D& q : list.quads) {
    // Taken before this quad's vertices go in: 8 vertices present make it quad 2.
    const auto quadIndex = static_cast<std::uint32_t>(out.uiVertices.size() / 4);
    if (out.ui.empty() || out.ui.back().texture != q.texture || out.ui.back().blend != q.blend)
      out.ui.push_back({q.texture, q.blend, quadIndex, 0});
    ++out.ui.back().quadCount;
    for (int k = 0; k < 4; ++k) out.uiVertices.push_back({q.corners[k], q.uvs[k], q.color});
  }
}

}  // namespace engine
