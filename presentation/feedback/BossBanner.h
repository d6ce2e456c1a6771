#pragma once
// BossBanner: as the camera turns to the boss, a short "GIANT!" banner pops in and the in-play
// HUD steps aside (fades to a faint trace, its buttons still working) until the camera is back on the battle.
// It watches the camera's boss view, so the game needs no call of its own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace VellTemplate {

class BossBanner : public engine::Component {
 public:
  static constexpr float kPopDuration = 0.3f;
  static constexpr float kHold = 1.4f;
  static constexpr float kFadeDuration = 0.35f;
  static constexpr float kHudFade = 0.25f;
  static constexpr float kAsideAlpha = 0.15f;

  engine::Ref<engine::ui::RectTransform> banner;   // hidden at rest
  engine::Ref<engine::ui::CanvasGroup> bannerGroup;
  // The parts of the in-play HUD that step aside (the boss's health bar stays).
  std::vector<engine::Ref<engine::ui::CanvasGroup>> hud;

  bool IsShowing() const { return _age >= 0; }
  bool HudAside() const { return _aside; }

  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void StepBanner(float dt);
  void StepHud(float dt);

  bool _wasBossView = false;
  bool _aside = false;
  float _age = -1;
  float _hudAlpha = 1;
};

}  // namespace VellTemplate
