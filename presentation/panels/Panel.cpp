/*
 * Shows and hides a panel either at once or by tweening its canvas group's alpha. Both ways end by
 * setting the scene object's active state, and both still work without a canvas group, only with
 * no fade.
 */
#include "presentation/panels/Panel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace VellTemplate {
namespace {

// Both lambdas hold the group by reference, so it must be alive whenever the tween calls them.
engine::Tween FadeAlpha(engine::ui::CanvasGroup& group, float to, float duration) {
  return engine::Tweens::Float(
      group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, to, duration);
}

}  // namespace

engine::ui::CanvasGroup* Panel::group() const {
  auto* found = GetSceneObject().GetComponent<engine::ui::CanvasGroup>();
  if (!found) engine::Log::Warning("Panel \"" + GetSceneObject().Name() + "\" has no CanvasGroup; it shows and hides without fading");
  return found;
}

void Panel::Active(bool isActive) {
  if (auto* g = group()) g->alpha = isActive ? 1.0f : 0.0f;
  GetSceneObject().SetActive(isActive);
}

void Panel::ActiveSmooth(bool isActive, float duration, std::function<void()> onComplete) {
  engine::ui::CanvasGroup* g = group();
  engine::SceneObject& object = GetSceneObject();
  // A fade-in needs the object active from its first step; a fade-out leaves it active until the
  // tween completes.
  if (isActive) object.SetActive(true);
  if (!g) {
    object.SetActive(isActive);
    // Without a group the callback runs before ActiveSmooth returns, not after `duration`.
    if (onComplete) onComplete();
    return;
  }
  // Earlier fades keep running: a fade-out that ends after a later fade-in still hides the panel.
  FadeAlpha(*g, isActive ? 1.0f : 0.0f, duration)
      .OnComplete([&object, isActive, onComplete = std::move(onComplete)] {
        // Deactivates first, so the callback finds the panel already hidden.
        if (!isActive) object.SetActive(false);
        if (onComplete) onComplete();
      });
}

}  // namespace VellTemplate
