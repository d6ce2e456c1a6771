#pragma once
// Turntable: turns its object slowly about its local y axis, in real time, so that a model on
// show (the new enemy in its ring) turns also while the game is paused.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace VellTemplate {

class Turntable : public engine::Component {
 public:
  float degreesPerSecond = 30;

  float Angle() const { return _angle; }

  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  glm::quat _start{1, 0, 0, 0};
  float _angle = 0;  // degrees turned from the start, 0 to 360
};

}  // namespace VellTemplate
