/*
 * Handles the in-play restart button, the game speed cycle and the animated coin count. The speed
 * lives in gameSpeed, in engine::Time and in the label, and SetGameSpeed writes them together.
 * CountCoinsTo stores the new amount at once while a tween brings the label up to it, so
 * inGameCurrency can be ahead of the number on screen.
 */
#include "presentation/panels/GamePanel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Accessibility.h"
#include "engine/tween/Tweens.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace VellTemplate {

void GamePanel::Start() {
  engine::ui::Button* button = restartButtonRect ? restartButtonRect->GetSceneObject().GetComponent<engine::ui::Button>() : nullptr;
  if (!button) {
    engine::Log::Warning("GamePanel: restartButtonRect carries no Button; the in-play restart does nothing");
    return;
  }
  button->onClick.Subscribe(this, [this] { OnClickRestartButton(); });
}

// engine::Time is not owned by this panel, so a raised speed would otherwise outlast it.
void GamePanel::OnDestroy() { ResetGameSpeed(); }

// Taking the remainder before adding 1 keeps the speed in 1 to kMaxGameSpeed: with a maximum of 3
// it would run 1, 2, 3, 1.
void GamePanel::OnClick_GameSpeed() { SetGameSpeed(gameSpeed % kMaxGameSpeed + 1); }

void GamePanel::ResetGameSpeed() { SetGameSpeed(1); }

void GamePanel::SetGameSpeed(int speed) {
  gameSpeed = speed;
  engine::Time::SetGameSpeed(static_cast<float>(speed));
  if (gameSpeedText) gameSpeedText->text = fmt::format("{0}\u00D7", speed);
}

void GamePanel::OnClickRestartButton() {
  if (!levelFlow || !levelFlow->Restart())
    engine::Log::Warning("GamePanel.OnClickRestartButton: there is no GameManager to restart the scene");
}

engine::ui::Text* GamePanel::CoinText() const {
  const engine::Transform* amount = coinPanelRect ? coinPanelRect->GetTransform().Child(1) : nullptr;
  const engine::Transform* label = amount ? amount->Child(0) : nullptr;
  return label ? label->GetSceneObject().GetComponent<engine::ui::Text>() : nullptr;
}

void GamePanel::CountCoinsTo(int amount) {
  // Counting starts from the last target, not from the number on display: if a count from 10 to 50
  // is interrupted at 30, the next one starts at 50. The new amount is stored even when the label
  // is missing.
  const int from = inGameCurrency;
  inGameCurrency = amount;
  engine::ui::Text* text = CoinText();
  if (!text) {
    engine::Log::Warning("GamePanel.CountCoinsTo: the coin panel has no coin text (its second child's first child)");
    return;
  }
  // Stops the previous count, which would otherwise keep writing to the same label.
  tween.Kill();
  // The tween captures a Ref and checks it at each step, as the label may go away before the count
  // ends.
  engine::Ref<engine::ui::Text> label(text);
  auto* write = coinLabel;
  tween = engine::Tweens::To(*this, static_cast<float>(from), static_cast<float>(amount), kCountDuration,
                             [label, write](float v) {
                               if (label) label->text = write ? write(v) : fmt::format("{:.0f}", v);
                             })
              .SetEase(engine::Ease::Linear);
  engine::Transform& panel = coinPanelRect->GetTransform();
  engine::Tweens::Kill(panel, true);  // a pulse still running lands at rest first
  if (engine::Accessibility::ReducedMotion()) return;  // the count alone shows the coins
  // One loop up and one back, each half of kCountDuration, so the pulse lasts as long as the
  // count. It returns to the scale it started from, which is why the earlier pulse must be at rest
  // first.
  engine::Tweens::Scale(panel, kPulseScale, kCountDuration / 2).SetLoops(2, engine::LoopType::Yoyo);
}

void GamePanel::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, coinPanelRect, restartButtonRect, gameSpeedText, gameSpeed, inGameCurrency, tween);
}

bool GamePanel::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(OnClickRestartButton, CountCoinsTo, OnClick_GameSpeed, ResetGameSpeed)
         || Panel::Invoke(method, args);
}

}  // namespace VellTemplate
