#pragma once
// GamePanel: the in-play panel, with its restart button.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "presentation/panels/LevelFlow.h"
#include "presentation/panels/Panel.h"

namespace VellTemplate {

class GamePanel : public Panel {
 public:
  engine::Ref<engine::ui::RectTransform> coinPanelRect;
  engine::Ref<engine::ui::RectTransform> restartButtonRect;  // its object carries the button
  int inGameCurrency = 0;
  engine::Tween tween;
  LevelFlow* levelFlow = nullptr;  // restarts the level; set by the HUD builder

  void Start() override;
  void OnClickRestartButton();

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};

}  // namespace VellTemplate
