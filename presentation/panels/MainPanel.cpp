#include "presentation/panels/MainPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "presentation/localization/TeskLocalization.h"

namespace VellTemplate {

void MainPanel::Start() {
  const int level = levelFlow ? levelFlow->Number() : 1;
  if (levelText) levelText->text = TeskLocalization::Get("LEVEL") + " " + std::to_string(level);
}

void MainPanel::OnPressStart() {
  if (!levelFlow || !levelFlow->Start()) engine::Log::Warning("MainPanel.OnPressStart: there is no LevelManager to start");
}

void MainPanel::Inspect(engine::Inspector& inspector) const {
  inspector.Field("levelText", levelText ? levelText->GetSceneObject().Name() : "");
  inspector.Field("moneyText", moneyText ? moneyText->GetSceneObject().Name() : "");
}

bool MainPanel::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  if (method == "OnPressStart") return OnPressStart(), true;
  return Panel::Invoke(method, args);
}

}  // namespace VellTemplate
