// Reduced motion quiets the HUD: every pulse, punch and bounce that draws the eye to a piece of
// the HUD moves it with the setting off and leaves it still with the setting on, while what the
// piece tells (the energy warning's words) still shows.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Accessibility.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/UpgradeManager.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/powerups/PowerupManager.h"
#include "presentation/feedback/FloatingRewards.h"
#include "presentation/hud/UIManager.h"
#include "presentation/panels/GamePanel.h"
#include "tests/scenes/GameHarness.h"

namespace {

using scenetest::Game;
using VellTemplate::FloatingRewards;
using VellTemplate::UIManager;

// The size a piece is drawn at: its own scale times a press or punch on its rectangle.
float DrawnSize(engine::Transform& transform) {
  const auto* rect = transform.GetSceneObject().GetComponent<engine::ui::RectTransform>();
  return transform.LocalScale().x * (rect ? rect->TransitionScale() : 1.0f);
}

struct Case {
  const char* name;
  // Sets the scene up, sets the effect off and hands back the piece to watch.
  std::function<engine::Transform*(Game&)> trigger;
};

UIManager& Ui() { return *UIManager::_uiManager; }

engine::Transform* Of(const engine::Ref<engine::ui::RectTransform>& rect) { return rect ? &rect->GetTransform() : nullptr; }

const Case kCases[] = {
    {"the coin panel as coins are counted",
     [](Game&) {
       Ui().gamePanel->CountCoinsTo(40);
       return Of(Ui().gamePanel->coinPanelRect);
     }},
    {"the coin counter as a coin arrives",
     [](Game& game) {
       auto* rewards = game.Find<FloatingRewards>();
       rewards->Show({270, 480}, 5);
       return Of(rewards->coinCounter);
     }},
    {"the energy warning",
     [](Game& game) {
       game.Find<ObstacleManager>()->ActivateEnergyWarning();
       return Of(Ui().energyWarning);
     }},
    {"the full-energy offer beside the warning",
     [](Game& game) {
       engine::Transform* button = Of(Ui().fullEnergyAdsButton);
       button->GetSceneObject().SetActive(true);
       button->SetLocalScale(glm::vec3(1));
       game.Find<ObstacleManager>()->ActivateEnergyWarning();
       return button;
     }},
    {"the obstacle buttons on a press with none chosen",
     [](Game& game) {
       game.Find<ObstacleManager>()->ActivateObstacleTutorial();
       return &Ui().obstacleButtons.front()->transform;
     }},
    {"a locked power-up's unlock level",
     [](Game& game) {
       EXPECT_TRUE(game.Find<PowerupManager>()->Invoke("ActivateAircraft", {}));
       return Of(Ui().aircraftLockedText);
     }},
    {"the power-up buttons when a crowd comes",
     [](Game& game) {
       EXPECT_TRUE(game.Find<PowerupManager>()->Invoke("ScaleButtons", {}));
       return Of(game.Find<PowerupManager>()->meteorButton);
     }},
    {"the take button when an upgrade waits for a guard",
     [](Game&) {
       Ui().takeSoldierButtonActive->GetSceneObject().SetActive(true);
       UpgradeManager::Instance->OnClick_UpgradeSoldiers();
       return Of(Ui().takeSoldierButtonActive);
     }},
    {"the rating stars sent with none chosen",
     [](Game&) {
       Ui().OnClick_Rate();
       return Of(Ui().starsParent);
     }},
};

// How often the watched size changes from one frame to the next over a second and a half: a
// still change (shown, then gone) is at most two, a motion many.
int SizeChanges(Game& game, engine::Transform& watched) {
  int changes = 0;
  float last = DrawnSize(watched);
  for (int frame = 0; frame < 90; ++frame) {
    game.Frames();
    const float now = DrawnSize(watched);
    if (std::abs(now - last) > 1e-4f) ++changes;
    last = now;
  }
  return changes;
}

TEST(ReducedMotionHud, EveryPulseAndPunchMovesOnlyWithTheSettingOff) {
  for (const Case& c : kCases)
    for (const bool reduced : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reduced ? ", reduced motion" : ", full motion"));
      engine::Prefs::DeleteAll();
      engine::Prefs::SetInt("level", 2);
      Game game;
      game.Frames(2);
      game.Click("OnPressStart");
      game.Seconds(3.5);  // the preview strip has gone and the HUD is at rest
      engine::Accessibility::SetReducedMotion(reduced);
      engine::Transform* watched = c.trigger(game);
      ASSERT_NE(watched, nullptr);
      const int changes = SizeChanges(game, *watched);
      if (reduced)
        EXPECT_LE(changes, 2);
      else
        EXPECT_GT(changes, 2);
      engine::Accessibility::Reset();
    }
}

// Still, the warning shows at its full size for as long as it did with the motion, then goes.
TEST(ReducedMotionHud, TheEnergyWarningStillShowsItsWordsStandingStill) {
  engine::Prefs::DeleteAll();
  engine::Prefs::SetInt("level", 2);
  Game game;
  game.Frames(2);
  game.Click("OnPressStart");
  game.Seconds(3.5);
  engine::Accessibility::SetReducedMotion(true);
  game.Find<ObstacleManager>()->ActivateEnergyWarning();
  engine::Transform& warning = *Of(Ui().energyWarning);
  game.Frames();
  EXPECT_TRUE(warning.GetSceneObject().ActiveInHierarchy());
  EXPECT_FLOAT_EQ(DrawnSize(warning), 1);
  game.Seconds(1);
  EXPECT_TRUE(warning.GetSceneObject().ActiveInHierarchy()) << "gone before it could be read";
  EXPECT_FLOAT_EQ(DrawnSize(warning), 1);
  game.Seconds(2);
  EXPECT_FALSE(warning.GetSceneObject().ActiveInHierarchy());
  engine::Accessibility::Reset();
}

}  // namespace
