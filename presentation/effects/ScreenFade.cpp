/*
 * Fades the object's image from the alpha it had when enabled down to zero, then deactivates the
 * object.
 */
#include "presentation/effects/ScreenFade.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace VellTemplate {

void ScreenFade::OnEnable() {
  _left = duration;
  if (auto* image = GetSceneObject().GetComponent<engine::ui::Image>()) _startAlpha = image->color.a;
}

void ScreenFade::Update() {
  _left -= engine::Time::UnscaledDeltaTime();
  // With half of the duration left t is 0.5, and InQuad makes that 0.25, so 75% of the alpha
  // remains. A zero duration ends at once without dividing.
  const float t = duration > 0 ? std::clamp(1 - _left / duration, 0.0f, 1.0f) : 1.0f;
  if (auto* image = GetSceneObject().GetComponent<engine::ui::Image>())
    image->color.a = _startAlpha * (1 - engine::Evaluate(engine::Ease::InQuad, t));
  if (t >= 1) GetSceneObject().SetActive(false);
}

void ScreenFade::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, duration, _left); }

}  // namespace VellTemplate
