#pragma once
// GamePanel: the in-play panel, with its restart button, the game-speed button (1x, 2x, 3x) and a
// counting coin display: the coin text (the coin panel's second child's first child) counts to a
// new amount over 0.3 s while the panel pulses to 1.2 times its size.
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/panels/LevelFlow.h"
#include "presentation/panels/Panel.h"

namespace VellTemplate {

class GamePanel : public Panel {
 public:
  engine::Ref<engine::ui::RectTransform> coinPanelRect;
  engine::Ref<engine::ui::RectTransform> restartButtonRect;  // its object carries the button
  int inGameCurrency = 0;
  engine::Tween tween;
  engine::Ref<engine::ui::Text> gameSpeedText;  // the speed button's label, "1x" to "3x"
  int gameSpeed = 1;
  LevelFlow* levelFlow = nullptr;  // restarts the level; set by the HUD builder
  // How the coin text writes an amount (the game's money label: 1.2M for large balances); a
  // whole number when unset.
  std::string (*coinLabel)(float) = nullptr;

  static constexpr int kMaxGameSpeed = 3;

  void Start() override;
  void OnDestroy() override;
  void OnClickRestartButton();
  // Counts from inGameCurrency to `amount`, which becomes the new base; a count still running
  // stops where it is.
  void CountCoinsTo(int amount);
  engine::ui::Text* CoinText() const;

  static constexpr float kCountDuration = 0.3f;
  static constexpr float kPulseScale = 1.2f;
  // 1x, 2x, 3x, then 1x again.
  void OnClick_GameSpeed();
  // Back to 1x: a level's end, and a scene that goes.
  void ResetGameSpeed();

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void SetGameSpeed(int speed);
};

}  // namespace VellTemplate
