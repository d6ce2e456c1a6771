#pragma once
// ShineRotator: keeps a shine graphic turning about its local z axis, one full turn every
// `duration` seconds at an even speed, from its first frame on.
#include "engine/core/Component.h"

namespace VellTemplate {

class ShineRotator : public engine::Component {
 public:
  float duration = 7;

  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;
};

}  // namespace VellTemplate
