#pragma once
// ScreenPulse: a red glow at the screen's edges that flares and fades, for a hit on the gates.
// Reduced motion goes without it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace VellTemplate {

class ScreenPulse : public engine::Component {
 public:
  static constexpr float kDuration = 0.2f;
  float peakAlpha = 0.55f;
  engine::Ref<engine::ui::Image> glow;  // a full-screen image, clear in the middle

  void Pulse();
  bool IsPulsing() const { return _age >= 0; }

  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void Apply();
  float _age = -1;
};

}  // namespace VellTemplate
