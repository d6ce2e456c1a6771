// The new-enemy screens against the enemy kinds of game.json: each screen lists exactly the
// obstacles that stop its kind, and the kind first walks on the level right after its screen.
#include <algorithm>
#include <string>

#include "game/enemies/EnemySpawner.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "tests/scenes/GameHarness.h"

namespace {

using scenetest::Game;
using VellTemplate::LevelManager;

bool Plays(const EnemySpawner& spawner, const std::string& kind) {
  return std::any_of(spawner.enemyPrefabs.begin(), spawner.enemyPrefabs.end(),
                     [&](const EnemyTemplateRef& t) { return t && t->name == kind; });
}

TEST(UnlockScreens, EachNewEnemyScreenListsTheObstaclesThatStopItsKind) {
  const struct {
    int level;
    const char* kind;
  } screens[] = {{3, "ZOMBIE"}, {6, "SOLDIER"}, {12, "ROBOT"}, {18, "DARTH VADER"}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.kind);
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt("level", screen.level);
    Game game;
    game.Frames(2);
    const auto& spawners = LevelManager::instance->levelData->enemySpawners;
    ASSERT_GT(spawners.size(), static_cast<std::size_t>(screen.level));
    // Spawner i plays level i + 1: none before the screen, the very next level does.
    for (int i = 0; i < screen.level; ++i) EXPECT_FALSE(Plays(*spawners[i], screen.kind)) << "level " << i + 1;
    ASSERT_TRUE(Plays(*spawners[screen.level], screen.kind)) << "level " << screen.level + 1;
    const auto& prefabs = spawners[screen.level]->enemyPrefabs;
    const EnemyTemplate& kind =
        **std::find_if(prefabs.begin(), prefabs.end(), [&](const EnemyTemplateRef& t) { return t->name == screen.kind; });

    game.Click("OnPressStart");
    ASSERT_TRUE(LevelManager::instance->Invoke("ArrangeUnlockedEnemy", {}));
    game.Frames(2);
    ASSERT_TRUE(game.Shown("unlockedEnemyPanel"));
    const struct {
      const char* card;
      bool immune;
    } obstacles[] = {{"Ditch", kind.isImmuneToDitch},
                     {"SandBag", kind.isImmuneToSandbag},
                     {"RazorWire", kind.isImmuneToRazorWire},
                     {"Freeze", kind.isImmuneToFreeze}};
    int listed = 0;
    for (const auto& o : obstacles) {
      EXPECT_EQ(game.Shown(std::string("affectedObstacleCards.") + o.card), !o.immune) << o.card;
      listed += !o.immune;
    }
    EXPECT_GT(listed, 0) << "nothing stops this kind";
  }
}

}  // namespace
