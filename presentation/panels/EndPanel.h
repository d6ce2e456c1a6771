#pragma once
// EndPanel: the end-of-level screen, with a won and a lost container.
#include "presentation/panels/EndPanelContainer.h"
#include "presentation/panels/LevelFlow.h"
#include "presentation/panels/Panel.h"

namespace VellTemplate {

class EndPanel : public Panel {
 public:
  // How far above its resting place the title starts its drop.
  static constexpr float kTitleDrop = 1000;

  EndPanelContainer success;
  EndPanelContainer fail;
  EndPanelContainer activePanel;
  LevelFlow* levelFlow = nullptr;  // restarts the level; set by the HUD builder

  void Appear(float duration = 0.5f);
  void Success();
  void Fail();
  void OnPressRestart();

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};

}  // namespace VellTemplate
