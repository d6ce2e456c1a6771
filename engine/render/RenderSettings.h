#pragma once
// RenderSettings: the scene's lighting environment — ambient light, distance fog and how
// far shadows reach. One per engine; scene builders set it.
#include <glm/vec3.hpp>

#include "engine/core/EngineService.h"

namespace engine {

class Engine;

class RenderSettings : public EngineService {
 public:
  explicit RenderSettings(Engine&) {}

  // The running engine's settings (made on first use).
  static RenderSettings& Current();

  glm::vec3 ambientColor{0.42f, 0.45f, 0.52f};
  bool fog = false;
  glm::vec3 fogColor{0.7f, 0.78f, 0.86f};
  float fogStartDistance = 40;
  float fogEndDistance = 150;
  // Shadows are drawn for the part of the view nearer than this.
  float shadowDistance = 60;
};

}  // namespace engine
