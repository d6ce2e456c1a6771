#pragma once
// MainPanel: the start screen. Its start button begins the level.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "presentation/panels/LevelFlow.h"
#include "presentation/panels/Panel.h"

namespace VellTemplate {

class MainPanel : public Panel {
 public:
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> moneyText;  // nothing writes it
  LevelFlow* levelFlow = nullptr;  // the level it shows and starts; set by the HUD builder

  void Start() override;
  void OnPressStart();

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};

}  // namespace VellTemplate
