#include "presentation/panels/MainPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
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
  GM_INSPECT(inspector, levelText, moneyText);
}

bool MainPanel::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(OnPressStart)
         || Panel::Invoke(method, args);
}

}  // namespace VellTemplate
