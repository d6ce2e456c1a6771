/*
 * Runs one flare of a full-screen image on real time, with _age as the whole state: below 0 it is
 * idle, otherwise it holds the seconds since Pulse() started or restarted it.
 */
#include "presentation/feedback/ScreenPulse.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Accessibility.h"

namespace VellTemplate {

void ScreenPulse::Pulse() {
  if (engine::Accessibility::ReducedMotion()) return;
  _age = 0;
  if (engine::ui::Image* image = glow.Get()) image->GetSceneObject().SetActive(true);
  Apply();
}

void ScreenPulse::Apply() {
  engine::ui::Image* image = glow.Get();
  if (!image) return;
  // At an _age of 0.02 t is 0.1 and the strength 0.5, so a peakAlpha of 0.55 gives an alpha of
  // 0.275.
  const float t = std::clamp(_age / kDuration, 0.0f, 1.0f);
  // A quick flare over the first fifth, then a fade.
  const float strength = t < 0.2f ? t / 0.2f : (1 - t) / 0.8f;
  image->color.a = peakAlpha * strength;
  if (t >= 1) {
    _age = -1;
    image->GetSceneObject().SetActive(false);
  }
}

void ScreenPulse::Update() {
  if (_age < 0) return;
  _age += engine::Time::UnscaledDeltaTime();
  Apply();
}

void ScreenPulse::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, peakAlpha, glow);
  inspector.Field("pulsing", IsPulsing());
}

}  // namespace VellTemplate
