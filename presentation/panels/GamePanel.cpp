#include "presentation/panels/GamePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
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

void GamePanel::OnClickRestartButton() {
  if (!levelFlow || !levelFlow->Restart())
    engine::Log::Warning("GamePanel.OnClickRestartButton: there is no GameManager to restart the scene");
}

void GamePanel::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, coinPanelRect, restartButtonRect, inGameCurrency, tween);
}

bool GamePanel::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(OnClickRestartButton)
         || Panel::Invoke(method, args);
}

}  // namespace VellTemplate
