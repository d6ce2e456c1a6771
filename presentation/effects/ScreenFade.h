#pragma once
// ScreenFade: a colour over the whole window that fades away as a scene opens (the game scene
// after the loading screen, in the loading screen's colour), on real time, then switches itself
// off. It takes no pointers: the first taps already reach the screen under it.
#include "engine/core/Component.h"

namespace VellTemplate {

class ScreenFade : public engine::Component {
 public:
  float duration = 0.45f;

  void OnEnable() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  float _left = 0;
  float _startAlpha = 1;
};

}  // namespace VellTemplate
