/*
 * Plays a level to its win and to its loss through the on-screen buttons, and checks what each
 * result does to the saved level number. The kills and the defeat are forced by invoking
 * LevelManager methods by name, so no battle has to be fought. The continue and restart buttons
 * then bring up the game scene again, and the checks read the newly built managers.
 */
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "presentation/panels/MainPanel.h"
#include "tests/scenes/GameHarness.h"

namespace {

using scenetest::Game;
using VellTemplate::GameManager;
using VellTemplate::LevelManager;

// Looks the instance up at each call, so after a reload it reads the new scene's level data. It
// needs a loaded scene.
int RequiredKills() { return LevelManager::instance->levelData->requiredEnemyAmount; }

TEST(GameRun, AWonLevelIsSavedAndTheNextSceneStartsTheNextLevel) {
  engine::Prefs::DeleteAll();
  Game game;
  game.Frames(2);
  EXPECT_EQ(GameManager::instance->level, 1);
  EXPECT_EQ(RequiredKills(), 50);
  game.Click("OnPressStart");
  EXPECT_TRUE(game.Shown("gamePanel"));
  // Fifty kills in one call meet exactly the amount level 1 requires.
  ASSERT_TRUE(LevelManager::instance->Invoke("IncreaseKilledEnemyAmount", {engine::Value{50.0}}));
  game.Seconds(2.1);
  EXPECT_TRUE(game.Shown("endPanel"));
  EXPECT_TRUE(game.Shown("EndPanel.success"));
  // The success panel is up while the stored level is still 1; the new number is written within
  // the next 1.5 seconds.
  EXPECT_EQ(engine::Prefs::GetInt("level", 1), 1);
  game.Seconds(1.5);
  EXPECT_EQ(engine::Prefs::GetInt("level", 1), 2);

  game.Click("doubleCoinNoThanksButton");
  EXPECT_FALSE(game.Shown("doubleCoinAdsButton"));
  game.Click("successContinueButton");
  game.Frames(2);
  ASSERT_NE(LevelManager::instance, nullptr);
  EXPECT_FALSE(LevelManager::instance->IsGameEnded());
  EXPECT_EQ(GameManager::instance->level, 2);
  EXPECT_EQ(RequiredKills(), 58);
  EXPECT_TRUE(game.Shown("mainPanel"));
  EXPECT_FALSE(game.Shown("endPanel"));
  EXPECT_EQ(game.Find<VellTemplate::MainPanel>()->levelText->text, "LEVEL 2");
  EXPECT_EQ(game.engine->FindComponents<GameManager>().size(), 1u);
}

TEST(GameRun, ALostLevelIsPlayedAgain) {
  engine::Prefs::DeleteAll();
  engine::Prefs::SetInt("level", 3);
  Game game;
  game.Frames(2);
  game.Click("OnPressStart");
  // Twenty of the 66 kills are counted first, so the zero after the restart shows a real reset.
  LevelManager::instance->Invoke("IncreaseKilledEnemyAmount", {engine::Value{20.0}});
  ASSERT_TRUE(LevelManager::instance->Invoke("Fail", {}));
  game.Frames(1);
  EXPECT_TRUE(game.Shown("EndPanel.fail"));
  EXPECT_FALSE(game.Shown("EndPanel.success"));
  game.Seconds(1);
  game.Click("OnPressRestart");
  game.Frames(2);
  EXPECT_EQ(GameManager::instance->level, 3);
  EXPECT_EQ(engine::Prefs::GetInt("level", 1), 3);
  EXPECT_EQ(RequiredKills(), 66);
  EXPECT_EQ(LevelManager::instance->KilledEnemyAmount(), 0);
  EXPECT_TRUE(game.Shown("mainPanel"));
}

}  // namespace
