/*
 * Polls the camera's boss view once a frame and turns it into two animations that run on their own
 * timers. The start of a boss view sets the banner's age to zero, and StepBanner then plays it to
 * its end even if the view closes sooner. The HUD instead follows the current state of the view,
 * so it can turn back halfway through a fade.
 */
#include "presentation/feedback/BossBanner.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "presentation/camera/CameraManager.h"

namespace VellTemplate {

void BossBanner::Update() {
  const CameraManager* camera = CameraManager::instance;
  const bool bossView = camera && camera->isBossViewActive;
  // Acts on the change from off to on; without the remembered state the banner would restart every
  // frame of the view.
  if (bossView && !_wasBossView) {
    _age = 0;
    if (banner) banner->GetSceneObject().SetActive(true);
  }
  _wasBossView = bossView;
  _aside = bossView;
  const float dt = engine::Time::UnscaledDeltaTime();
  StepBanner(dt);
  StepHud(dt);
}

void BossBanner::StepBanner(float dt) {
  engine::ui::RectTransform* rect = banner.Get();
  if (_age < 0 || !rect) return;
  _age += dt;
  // With the constants as they are, the pop ends at 0.3 s, the hold at 1.7 s and the fade at 2.05
  // s. OutBack overshoots, so the scale passes 1 briefly before it settles.
  const float pop = std::min(_age / kPopDuration, 1.0f);
  const float fade = std::clamp((_age - kPopDuration - kHold) / kFadeDuration, 0.0f, 1.0f);
  const float scale = 0.6f + 0.4f * engine::Evaluate(engine::Ease::OutBack, pop);
  rect->GetTransform().SetLocalScale({scale, scale, 1});
  if (engine::ui::CanvasGroup* group = bannerGroup.Get()) group->alpha = 1 - fade;
  if (fade < 1) return;
  // A negative age means at rest: it stops the stepping and turns IsShowing false.
  _age = -1;
  rect->GetSceneObject().SetActive(false);
}

void BossBanner::StepHud(float dt) {
  const float target = _aside ? kAsideAlpha : 1.0f;
  // Only while it moves: once back at rest the groups are left alone.
  if (_hudAlpha == target) return;
  const float step = dt / kHudFade;
  // The min and max land exactly on the target, which lets the equality test above end the fade. A
  // full fade from 1 to 0.15 takes 0.85 * 0.25, about 0.21 s.
  _hudAlpha = _hudAlpha < target ? std::min(target, _hudAlpha + step) : std::max(target, _hudAlpha - step);
  // Faint, not gone, and still answering: the boss view shows, it takes nothing from the player.
  for (const auto& group : hud)
    if (group) group->alpha = _hudAlpha;
}

void BossBanner::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, banner);
  inspector.Field("showing", IsShowing()).Field("hudAside", HudAside());
}

}  // namespace VellTemplate
