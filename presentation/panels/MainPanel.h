#pragma once
// MainPanel: the start screen. Its start button begins the level; when a level was left unfinished
// at the last close, a second button continues it (ResumeOffer). Once the level has been won, its
// best stars show under the level's number.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/panels/LevelFlow.h"
#include "presentation/panels/Panel.h"

namespace VellTemplate {

class MainPanel : public Panel {
 public:
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> moneyText;  // nothing writes it
  engine::Ref<engine::SceneObject> continueLevelButton;  // shown only with an offer to continue
  engine::Ref<engine::ui::Text> continueLevelText;
  // The level's best stars: the row shows only once the level has been won.
  engine::Ref<engine::ui::RectTransform> bestStarsRow;
  std::vector<engine::Ref<engine::ui::RectTransform>> bestStars;  // the filled ones, first to last
  LevelFlow* levelFlow = nullptr;  // the level it shows and starts; set by the HUD builder

  void Start() override;
  void OnPressStart();  // also declines the offer to continue
  void OnClick_ContinueLevel();
  // Offers level `level` to continue (0: no offer), as the window run does before the game boots.
  void OfferToContinue(int level);
  void ShowBestStars();

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void ShowOffer();
};

}  // namespace VellTemplate
