#pragma once
// ShadowFit: the directional light's shadow projection for one view. It covers the part of
// the camera's view nearer than the shadow distance with an orthographic box, sized by that
// slice's bounding sphere (so turning the camera does not resize it) and moved in whole
// shadow-map texels (so moving the camera does not make shadow edges crawl).
#include <glm/glm.hpp>

namespace engine {

struct ShadowView {
  glm::vec3 position{0};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  float fieldOfView = 60;  // vertical, degrees
  float aspect = 1;
  float nearPlane = 0.3f;
};

class ShadowFit {
 public:
  // Room kept towards the light for casters outside the view (a tall tower behind the camera).
  static constexpr float kCasterMargin = 80;

  static glm::mat4 Compute(const ShadowView& view, float shadowDistance, glm::vec3 lightDirection, int mapSize);
};

}  // namespace engine
