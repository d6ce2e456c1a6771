/*
 * Keeps two shares of the castle's health, the true one and a slower "lost" one, and draws each as
 * the fill amount of an image. Show sets both from a health value and restarts the hit timer;
 * LateUpdate then moves the lost share towards the true one, pulses the bar when health is low and
 * places it over the castle. Timing is unscaled, so game speed doesn't change it.
 */
#include "presentation/feedback/CastleHealthBar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/platform/Accessibility.h"
#include "engine/tween/Ease.h"

namespace VellTemplate {

void CastleHealthBar::Show(float health, float fullHealth) {
  // A full health of zero or less reads as an empty bar instead of dividing by zero.
  const float share = fullHealth > 0 ? std::clamp(health / fullHealth, 0.0f, 1.0f) : 0.0f;
  // A heal (a new level) moves both at once; a hit leaves the lost segment where it was.
  _lostFrom = share >= _share ? share : _lostShare;
  // Catching up restarts from wherever the segment stands: if it has sunk from 1 to 0.9 when a
  // second hit comes, it holds at 0.9 and sinks from there, without a jump.
  _lostShare = _lostFrom;
  _share = share;
  _sinceHit = 0;
  if (engine::ui::Image* image = fill.Get()) image->fillAmount = _share;
  if (engine::ui::Image* image = lostFill.Get()) image->fillAmount = _lostShare;
}

void CastleHealthBar::StepLost(float dt) {
  _sinceHit += dt;
  if (_lostShare <= _share) return;
  // Stays 0 through the hold, then reaches 1 at 0.55 s after the hit. From 1 down to 0.8, halfway
  // through the catch-up (t = 0.5, eased 0.75) the lost share is 0.85.
  const float t = std::clamp((_sinceHit - kLostHold) / kLostCatchUp, 0.0f, 1.0f);
  _lostShare = _lostFrom + (_share - _lostFrom) * engine::Evaluate(engine::Ease::OutQuad, t);
  if (engine::ui::Image* image = lostFill.Get()) image->fillAmount = _lostShare;
}

void CastleHealthBar::StepPulse(float dt) {
  engine::ui::RectTransform* rect = bar.Get();
  if (!rect) return;
  if (!IsPulsing() || engine::Accessibility::ReducedMotion()) {
    // Resetting time and scale keeps the bar from freezing at a swollen size, and lets the next
    // pulse begin from rest.
    _pulseTime = 0;
    rect->SetTransitionScale(1);
    return;
  }
  _pulseTime += dt;
  // The raised cosine starts at 0, peaks at 1 after 0.3 s and is back at 0 after 0.6 s, so the
  // scale moves smoothly between 1 and 1.08.
  const float wave = 0.5f - 0.5f * std::cos(_pulseTime / kPulsePeriod * 2 * std::numbers::pi_v<float>);
  rect->SetTransitionScale(1 + (kPulseScale - 1) * wave);
}

void CastleHealthBar::Follow() {
  engine::ui::RectTransform* rect = bar.Get();
  const engine::Camera* camera = cam.Get();
  const engine::SceneObject* target = castle.Get();
  if (!rect || !camera || !target) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(target->transform.Position() + castleOffset);
  const glm::vec2 size = camera->PixelSize();
  // With no shownWith set, the bar depends on the castle's screen position alone.
  const bool playing = !shownWith || shownWith->ActiveInHierarchy();
  const bool inView = playing && screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x <= size.x && screen.y <= size.y;
  if (rect->GetSceneObject().ActiveSelf() != inView) rect->GetSceneObject().SetActive(inView);
  if (inView) rect->SetScreenPosition({screen.x, screen.y});
}

void CastleHealthBar::LateUpdate() {
  const float dt = engine::Time::UnscaledDeltaTime();
  StepLost(dt);
  StepPulse(dt);
  Follow();
}

void CastleHealthBar::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, fill, lostFill, castle);
  inspector.Field("share", _share).Field("lostShare", _lostShare).Field("pulsing", IsPulsing());
}

}  // namespace VellTemplate
