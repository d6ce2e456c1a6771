#pragma once
<<<<<<< HEAD
// MainPanel: the start screen. Its start button begins the level; when a level was left unfinished
// at the last close, a second button continues it (ResumeOffer).
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
=======
// MainPanel: the start screen. Its start button begins the level.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
>>>>>>> Stars: one to three for a won level from the castle's health left, each level's best saved, popped in on the win screen and shown on the start screen; a script and tests
#include "engine/ui/Text.h"
#include "presentation/panels/LevelFlow.h"
#include "presentation/panels/Panel.h"

namespace VellTemplate {

class MainPanel : public Panel {
 public:
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> moneyText;  // nothing writes it
<<<<<<< HEAD
  engine::Ref<engine::SceneObject> continueLevelButton;  // shown only with an offer to continue
  engine::Ref<engine::ui::Text> continueLevelText;
  LevelFlow* levelFlow = nullptr;  // the level it shows and starts; set by the HUD builder

  void Start() override;
  void OnPressStart();  // also declines the offer to continue
  void OnClick_ContinueLevel();
  // Offers level `level` to continue (0: no offer), as the window run does before the game boots.
  void OfferToContinue(int level);
=======
  // The level's best stars: the row shows only once the level has been won.
  engine::Ref<engine::ui::RectTransform> bestStarsRow;
  std::vector<engine::Ref<engine::ui::RectTransform>> bestStars;  // the filled ones, first to last
  LevelFlow* levelFlow = nullptr;  // the level it shows and starts; set by the HUD builder

  void Start() override;
  void OnPressStart();
  void ShowBestStars();
>>>>>>> Stars: one to three for a won level from the castle's health left, each level's best saved, popped in on the win screen and shown on the start screen; a script and tests

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void ShowOffer();
};

}  // namespace VellTemplate
