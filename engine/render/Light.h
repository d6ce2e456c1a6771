#pragma once
// Light: the scene's directional light (sun). It shines along its transform's forward; the
// first enabled one lights the scene, later ones are ignored.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
 public:
  glm::vec3 color{1, 0.96f, 0.9f};
  float intensity = 1;
  bool shadows = true;
  float shadowStrength = 0.75f;  // 0: no darkening .. 1: shadowed areas get ambient light only

  // The light that lights the scene; nullptr when there is none (or no engine).
  static Light* Main();
  glm::vec3 Direction() const;  // unit, the way the light travels

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& inspector) const override;
};

}  // namespace engine
