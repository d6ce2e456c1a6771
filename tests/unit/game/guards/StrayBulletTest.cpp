// A bullet whose target died keeps flying; the enemy's copy may be back on the field before the
// bullet's delayed explosion.
#include <gtest/gtest.h>

#include "tests/support/GuardWorld.h"

using guardtest::GuardWorld;

TEST(Bullet, LeavesAloneTheNextLifeOfItsTarget) {
  GuardWorld w;
  Enemy* target = w.AddEnemy("target", {0, 0, 25}, 1);
  Bullet* bullet = w.pool->GetBulletFromPool();
  bullet->GetTransform().SetPosition({0, 1, 0});
  bullet->SetTarget(target, 0);
  w.Seconds(0.2);
  target->GetShot(1);  // killed by another shot: this bullet flies on
  w.Seconds(0.8);

  // Back from the pool on the spawn line before the stray bullet has gone off.
  target->GetTransform().SetPosition({0, 0, 40});
  target->Activate();
  ASSERT_FALSE(target->isDying);
  ASSERT_TRUE(w.Until([&] { return !bullet->Enabled(); }, 3)) << "the stray bullet goes off by itself";
  w.Seconds(1);
  EXPECT_FALSE(target->isDying);
  EXPECT_EQ(target->health, 1) << "no hit on the enemy's new life";
  EXPECT_EQ(bullet->Target(), nullptr);
}
