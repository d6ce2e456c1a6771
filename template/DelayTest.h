#pragma once
// DelayTest: a sample that tries the three kinds of delay from the keyboard (A, S, D).
#include "engine/core/Component.h"

namespace VellTemplate {

class DelayTest : public engine::Component {
 public:
  void Update() override;

 private:
  engine::Routine AwaitWallClock(float duration);
};

}  // namespace VellTemplate
