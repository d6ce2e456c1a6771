/*
 * Builds the game scene from JSON whose values have the wrong kinds, and checks that the log names
 * each one by file and path. The level must then hold its default values and still run from start
 * to defeat. It sets up its own engine because the harness's Game builds the scene without custom
 * data.
 */
#include <string>

#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "scenes/DataNode.h"
#include "tests/scenes/GameHarness.h"

namespace {

// Matches any part of a log message, so the log has to be cleared before the scene is built.
bool Logged(const std::string& part) { return engine::Log::Count(part) > 0; }

// Scene data of the wrong kinds: each value is reported with its file and path, the scene is
// built from the defaults, and the level still starts and ends.
TEST(GameSceneData, BrokenValuesAreReportedAndReplacedByDefaults) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Prefs::DeleteAll();
  // This static outlives an engine, so a level left by an earlier test has to be dropped here.
  VellTemplate::GameManager::sceneLevel.reset();
  const std::string text = R"({
    "camera": {"position": "high", "fieldOfView": [55]},
    "ground": {"size": 40},
    "enemySpawners": "three",
    "level": {"isCreativeActive": 1, "creativeEnemyAmount": "many"}
  })";
  engine::Engine engine;
  engine::Input::Install(engine);
  engine.Scenes().Register(kGameSceneIndex, "Game", [&text](engine::Scene& scene) {
    BuildGameScene(scene, *DataNode::Parse(text, "broken.json"));
  });
  ASSERT_TRUE(engine.Scenes().LoadSceneNow(kGameSceneIndex));
  for (int i = 0; i < 3; ++i) engine.Frame(scenetest::kFrame);

  EXPECT_TRUE(Logged("broken.json: /camera/position"));
  EXPECT_TRUE(Logged("broken.json: /camera/fieldOfView"));
  EXPECT_TRUE(Logged("broken.json: /ground/size"));
  EXPECT_TRUE(Logged("broken.json: /enemySpawners"));
  EXPECT_TRUE(Logged("broken.json: /level/isCreativeActive"));
  EXPECT_TRUE(Logged("broken.json: /level/creativeEnemyAmount"));
  auto* level = VellTemplate::LevelManager::instance;
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->isCreativeActive);
  EXPECT_EQ(level->levelData->requiredEnemyAmount, 50);
  // The text "three" is not read as a count: the default single spawner stands in, and
  // enemySpawner has to be that same one.
  ASSERT_EQ(level->levelData->enemySpawners.size(), 1u);
  EXPECT_TRUE(level->levelData->enemySpawner == level->levelData->enemySpawners[0]);
  level->StartGame();
  level->Fail();
  EXPECT_TRUE(level->IsGameEnded());
}

}  // namespace
