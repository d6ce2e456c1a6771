/*
 * Checks how an EnemySpawner settles its wait, the order of its enemies and its use of the pool.
 * Apart from the plain interval rule and the creative mode test, each test runs in an EnemyWorld
 * and looks at the pool or at enemyList as game time passes. Enemies are taken from enemyPool, or
 * made new when it is empty, and return to it inactive at scale zero after dying. The interval is
 * worked out when the spawner starts and read again when spawning begins, so a change after that
 * has no effect on the run.
 */
#include <set>

#include "tests/support/EnemyWorld.h"

using namespace enemytest;

namespace {

// Every enemy in spawn order, as enemyList grows (nothing dies in these runs).
std::vector<Enemy*> RunSpawning(EnemyWorld& w, double seconds) {
  std::vector<Enemy*> order;
  // The whole list is scanned again on every frame; insert().second is true just the first time an
  // enemy is seen, which keeps the order free of repeats.
  std::set<Enemy*> seen;
  w.level->StartGame();
  const double until = engine::Time::GameTime() + seconds;
  // The scan comes before the frame, so anything placed by the very last frame is not collected.
  // Choose a time that outlasts the spawning.
  while (engine::Time::GameTime() < until) {
    for (const auto& ref : w.level->enemyList)
      if (Enemy* e = ref.Get(); e && seen.insert(e).second) order.push_back(e);
    w.Frames(1);
  }
  return order;
}

}  // namespace

TEST(EnemySpawner, IntervalFallsWithTheLevelToAFloor) {
  struct Case {
    float base;
    int level;
    float interval;
  };
  // The values fit base - 0.04 × level with a floor of 0.1: level 10 gives 1 - 0.4 = 0.6, while
  // level 23 would give 0.08 and is raised to 0.1. The largest int checks that an extreme level
  // still lands on the floor.
  for (const Case& c : {Case{1, 1, 0.96f}, Case{1, 10, 0.6f}, Case{1, 20, 0.2f}, Case{1, 23, 0.1f},
                        Case{1, 1000, 0.1f}, Case{2, 25, 1.0f}, Case{1, 0, 1.0f}, Case{1, 2147483647, 0.1f}}) {
    EXPECT_NEAR(EnemySpawner::SpawnIntervalFor(c.base, c.level), c.interval, 1e-5f)
        << "base " << c.base << ", level " << c.level;
  }
}

TEST(EnemySpawner, PoolIsFilledWithInactiveEnemiesAtScaleZero) {
  EnemyWorld w({.poolCapacity = 6});
  ASSERT_EQ(w.spawner->enemyPool.size(), 6u);
  for (const auto& e : w.spawner->enemyPool) {
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->GetSceneObject().ActiveSelf());
    EXPECT_EQ(e->GetTransform().LocalScale(), glm::vec3(0));
  }
  EXPECT_NEAR(w.spawner->spawnInterval, 0.96f, 1e-5f) << "the level rule is applied when the spawner starts";
}

TEST(EnemySpawner, LevelOneWithABossPlaces49EnemiesThenTheBoss) {
  EnemyWorld w({.spawnInterval = 0.1f, .boss = true, .withBase = false});
  ASSERT_EQ(w.data->requiredEnemyAmount, 50);
  const std::vector<Enemy*> order = RunSpawning(w, 8);
  ASSERT_EQ(order.size(), 50u);
  for (std::size_t i = 0; i < 49; ++i) EXPECT_FALSE(order[i]->isBoss) << "enemy " << i;
  EXPECT_TRUE(order.back()->isBoss);
  EXPECT_EQ(w.data->remainingEnemyAmount, 0);
  EXPECT_TRUE(w.camera->isBossViewActive) << "the camera turns to the boss";
  EXPECT_EQ(order.back()->health, 16);
}

TEST(EnemySpawner, LevelOneWithoutABossPlaces51Enemies) {
  EnemyWorld w({.spawnInterval = 0.1f, .withBase = false});
  const std::vector<Enemy*> order = RunSpawning(w, 8);
  EXPECT_EQ(order.size(), 51u);
  EXPECT_EQ(w.data->remainingEnemyAmount, -1);
  for (Enemy* e : order) EXPECT_FALSE(e->isBoss);
}

TEST(EnemySpawner, IntervalIsReadOnceWhenSpawningStarts) {
  EnemyWorld w({.withBase = false});
  w.level->StartGame();
  w.spawner->spawnInterval = 100;  // too late: the routine has fixed its wait
  // The sixth enemy is due at 4.8 s and the seventh at 5.76 s, so 4.9 s lies between them. Had the
  // routine read the new value of 100, spawning would have stalled long before six.
  w.Seconds(4.9);
  // At once, then every 0.96 s: 0, 0.96, 1.92, 2.88, 3.84, 4.8.
  EXPECT_EQ(w.level->enemyList.size(), 6u);
}

TEST(EnemySpawner, CreativeModeUsesItsOwnIntervalAtAnyLevel) {
  for (int level : {1, 30}) {
    engine::Log::SetEcho(false);
    // The level is static and has to be set before the scene loads, because the spawner settles
    // its interval as it starts.
    VellTemplate::GameManager::sceneLevel = level;
    engine::Engine engine;
    engine.Scenes().Register(0, "Field", [](engine::Scene& s) {
      auto* manager = s.CreateObject("LevelManager")->AddComponent<VellTemplate::LevelManager>();
      manager->isCreativeActive = true;
      auto* spawner = s.CreateObject("EnemySpawner")->AddComponent<EnemySpawner>();
      spawner->creativeSpawnInterval = 0.25f;
    });
    engine.Scenes().LoadSceneNow(0);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(engine.FindComponents<EnemySpawner>().front()->spawnInterval, 0.25f) << "level " << level;
  }
  // Static state outlives the engine, so without this reset later tests would inherit level 30.
  VellTemplate::GameManager::sceneLevel.reset();
}

TEST(EnemySpawner, EmptyPoolStillSpawnsAndGrowsWhenTheEnemyReturns) {
  EnemyWorld w({.poolCapacity = 0});
  ASSERT_TRUE(w.spawner->enemyPool.empty());
  w.spawner->SpawnEnemy();
  ASSERT_EQ(w.level->enemyList.size(), 1u);
  Enemy* enemy = w.level->enemyList.front().Get();
  EXPECT_TRUE(enemy->GetSceneObject().ActiveSelf());

  enemy->GetShot(1);
  ASSERT_TRUE(w.Until([&] { return !w.spawner->enemyPool.empty(); }, 3)) << "the dead enemy comes back";
  EXPECT_EQ(w.spawner->enemyPool.front().Get(), enemy);
  EXPECT_FALSE(enemy->GetSceneObject().ActiveSelf());
  EXPECT_EQ(enemy->GetTransform().LocalScale(), glm::vec3(0));

  // Spawned again: the same copy, grown back to its full size.
  w.spawner->SpawnEnemy();
  EXPECT_EQ(w.level->enemyList.back().Get(), enemy);
  EXPECT_FALSE(enemy->isDying);
  // Long enough for the growth from scale zero to finish.
  w.Seconds(0.7);
  EXPECT_NEAR(enemy->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST(EnemySpawner, SpawnerWithoutKindsWarnsAndPlacesNothing) {
  EnemyWorld w({.withBase = false});
  w.spawner->enemyPrefabs.clear();
  // The pool must go too, or its ready copies could still be placed without any kinds.
  w.spawner->enemyPool.clear();
  engine::Log::Clear();
  w.level->StartGame();
  w.Seconds(3);
  EXPECT_TRUE(w.level->enemyList.empty());
  EXPECT_EQ(engine::Log::Count("EnemySpawner \"EnemySpawner\": no enemy kind to spawn"), 1u);
}
