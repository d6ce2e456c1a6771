#pragma once
// EndPanel: the end-of-level screen, with a won and a lost container.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "presentation/panels/EndPanelContainer.h"
#include "presentation/panels/LevelFlow.h"
#include "presentation/panels/Panel.h"

namespace VellTemplate {

class EndPanel : public Panel {
 public:
  // How far above its resting place the title starts its drop.
  static constexpr float kTitleDrop = 1000;
  // The won screen's stars: each waits for the title's drop and the one before it, then pops in.
  static constexpr float kFirstStarDelay = 0.4f;
  static constexpr float kStarInterval = 0.3f;
  static constexpr float kStarPopDuration = 0.45f;

  EndPanelContainer success;
  EndPanelContainer fail;
  EndPanelContainer activePanel;
  // The won screen's filled stars, first to last; each lies on its empty outline, hidden until earned.
  std::vector<engine::Ref<engine::ui::RectTransform>> wonStars;
  LevelFlow* levelFlow = nullptr;  // restarts the level and tells its stars; set by the HUD builder

  void Appear(float duration = 0.5f);
  void Success();
  void Fail();
  void OnPressRestart();
  // Pops in the first `count` stars one by one and hides the rest.
  void ShowStars(int count);

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};

}  // namespace VellTemplate
