#pragma once
// Billboards: what particle systems and trails hand the renderer. A BillboardSource is a
// component that registers itself with the RenderWorld while it is live and, each frame,
// adds its quads to the BillboardBuilder.
#include <glm/glm.hpp>

namespace engine {

class BillboardBuilder;

// A camera-facing quad centred on `position`.
struct Billboard {
  glm::vec3 position{0};
  glm::vec2 size{1};
  float rotation = 0;  // radians, about the view axis
  glm::vec4 color{1};
};

// One point of a ribbon that turns its face to the camera.
struct TrailPoint {
  glm::vec3 position{0};
  float width = 1;
  glm::vec4 color{1};
};

class BillboardSource {
 public:
  virtual ~BillboardSource() = default;
  virtual void CollectBillboards(BillboardBuilder& builder) const = 0;
};

}  // namespace engine
