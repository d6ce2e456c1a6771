/*
 * Plays the entrance of the won or lost screen. Success and Fail first copy their container into
 * activePanel, because Appear works only on that copy. A win then pops in as many stars as
 * levelFlow reports, and restarting is left to levelFlow as well.
 */
#include "presentation/panels/EndPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace VellTemplate {

void EndPanel::Appear(float duration) {
  if (!activePanel.self) {
    engine::Log::Warning("EndPanel.Appear: the end screen to show is missing");
    return;
  }
  engine::ui::RectTransform* title = activePanel.title.Get();
  // The resting height must be read before the title is lifted, since it is the tween's target;
  // read afterwards, the title would stay 1000 units too high.
  const float restingY = title ? title->anchoredPosition.y : 0.0f;
  if (title) title->anchoredPosition.y += kTitleDrop;
  // Shrunk before the screen is activated, so the button does not show at full size ahead of its
  // tween.
  if (activePanel.continueButton) activePanel.continueButton->GetTransform().SetLocalScale(glm::vec3(0));
  activePanel.self->GetSceneObject().SetActive(true);
  if (title)
    engine::Tweens::Float(
        *title, [title] { return title->anchoredPosition.y; }, [title](float y) { title->anchoredPosition.y = y; },
        restingY, duration);
  if (activePanel.continueButton)
    engine::Tweens::Scale(activePanel.continueButton->GetTransform(), 1.0f, duration).SetEase(engine::Ease::OutBack);
}

void EndPanel::Success() {
  activePanel = success;
  Appear(0.5f);
  // Without a level flow the count is 0, which hides the stars.
  ShowStars(levelFlow ? levelFlow->Stars() : 0);
}

void EndPanel::ShowStars(int count) {
  for (std::size_t i = 0; i < wonStars.size(); ++i) {
    engine::ui::RectTransform* star = wonStars[i].Get();
    if (!star) continue;
    const bool earned = static_cast<int>(i) < count;
    star->GetSceneObject().SetActive(earned);
    if (!earned) continue;
    star->GetTransform().SetLocalScale(glm::vec3(0));
    // Star 0 starts after 0.4 s, star 1 after 0.7 s and star 2 after 1.0 s. A pop lasts 0.45 s, so
    // each overlaps the next by 0.15 s.
    engine::Tweens::Scale(star->GetTransform(), 1.0f, kStarPopDuration)
        .SetDelay(kFirstStarDelay + kStarInterval * static_cast<float>(i))
        .SetEase(engine::Ease::OutBack);
  }
}

void EndPanel::Fail() {
  activePanel = fail;
  Appear(0.5f);
}

void EndPanel::OnPressRestart() {
  if (!levelFlow || !levelFlow->Restart())
    engine::Log::Warning("EndPanel.OnPressRestart: there is no GameManager to restart the scene");
}

void EndPanel::Inspect(engine::Inspector& inspector) const {
  inspector.Field("success", success.self).Field("fail", fail.self).Field("activePanel", activePanel.self);
  GM_INSPECT(inspector, wonStars);
}

bool EndPanel::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(OnPressRestart, Success, Fail)
             .On(GM_METHOD(ShowStars), {.fallback = 3, .min = 0, .max = 3})
         || Panel::Invoke(method, args);
}

}  // namespace VellTemplate
