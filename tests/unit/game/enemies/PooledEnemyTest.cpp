// Enemies that come back from the pool: a new copy for an empty pool, and a copy's second life.
#include "tests/support/EnemyWorld.h"
#include "tests/support/LogCount.h"

using namespace enemytest;
using testsupport::Warnings;

TEST(EnemySpawner, CopyForAnEmptyPoolJoinsTheFieldQuietly) {
  EnemyWorld w({.poolCapacity = 0});
  engine::Log::Clear();
  w.spawner->SpawnEnemy();
  w.Frames(2);
  ASSERT_EQ(w.level->enemyList.size(), 1u);
  const glm::vec3 at = w.level->enemyList.front()->GetTransform().Position();
  EXPECT_EQ(Warnings(), 0u) << engine::Log::Lines().front().text;
  EXPECT_GT(at.z, kSpawnZ - 1) << "placed on the spawn line";
}

TEST(Enemy, SecondLifeStartsWithoutThePreviousTarget) {
  EnemyWorld w({.poolCapacity = 1});
  Guard* guard = w.AddGuard("guard", {0, 0, 12});
  guard->health = 1000;
  w.Frames(1);
  Enemy* e = w.Spawn({0, 0, 18});
  ASSERT_TRUE(w.Until([&] { return guard->health < 1000; }, 6)) << "the first life attacks the guard";
  e->GetShot(e->health);  // shot while its guard still stands
  ASSERT_TRUE(w.Until([&] { return !e->GetSceneObject().ActiveSelf(); }, 3));

  ASSERT_EQ(w.Spawn({0, 0, 18}), e) << "the pool gives the same copy back";
  EXPECT_TRUE(e->IsRunning());
  EXPECT_EQ(e->TargetGuard(), nullptr);
  EXPECT_TRUE(e->NearbyGuards().empty());
  const int before = guard->health;
  EXPECT_TRUE(w.Until([&] { return guard->health < before; }, 6)) << "the second life attacks the guard it meets";
}

TEST(Enemy, DamageOfAnEarlierLifeDoesNotCountTowardsARoar) {
  EnemyWorld w({.poolCapacity = 1, .enemyHealth = 5});
  Enemy* e = w.Spawn({0, 0, 30});
  w.Frames(2);
  e->GetShot(5);
  ASSERT_TRUE(w.Until([&] { return !e->GetSceneObject().ActiveSelf(); }, 3));
  ASSERT_EQ(w.Spawn({0, 0, 30}), e);
  w.Frames(2);
  e->GetShot(4);  // nine in two lives, four in this one
  EXPECT_EQ(e->health, 1);
  EXPECT_FALSE(e->IsRoaring());
}
