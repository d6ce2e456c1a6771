#pragma once
// Spinner: turns its object steadily about one of its own axes in game time: propellers.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace art {

class Spinner : public engine::Component {
 public:
  glm::vec3 axis{0, 0, 1};
  float degreesPerSecond = 1440;

  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
};

}  // namespace art
