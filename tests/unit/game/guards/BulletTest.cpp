/*
 * Checks the bullet's flight from the pool to its target and back. A bullet taken from the pool is
 * placed and given an enemy, homes in frame by frame, and on reaching the aim point deals its
 * damage, switches itself off and stays active for about a second before it is returned. If the
 * target starts dying first, the bullet flies on level and explodes after a delay without harming
 * anyone. The pool hands bullets out in the order they were returned and makes another when none
 * is idle.
 */
#include <cmath>
#include <vector>

#include <glm/gtx/norm.hpp>
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/obstacles/ObstacleManager.h"
#include "tests/support/GuardWorld.h"

using guardtest::GuardWorld;
using guardtest::kFrame;

namespace {

// A bullet fired from `from` at `enemy`'s first aim point, as a guard's shot does.
Bullet* Fire(GuardWorld& w, glm::vec3 from, Enemy* enemy) {
  // The result is used without a null check, so the world needs an idle bullet or a template to
  // copy.
  Bullet* bullet = w.pool->GetBulletFromPool();
  bullet->GetTransform().SetPosition(from);
  bullet->SetTarget(enemy, 0);
  return bullet;
}

// The component is switched off at the explosion while its object stays active for the effect, so
// ActiveSelf() would report the hit about a second late.
bool Exploded(const Bullet* bullet) { return !bullet->Enabled(); }

}  // namespace

TEST(PoolManager, TheEleventhBulletInFlightGrowsThePoolByOneAndTheOldestReturnedGoesFirst) {
  GuardWorld w;
  EXPECT_EQ(w.pool->BulletCount(), 10u);
  EXPECT_EQ(w.pool->IdleCount(), 10u);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_FALSE(w.pool->Made(i)->GetSceneObject().ActiveSelf());
  std::vector<Bullet*> flying;
  for (int i = 0; i < 11; ++i) flying.push_back(w.pool->GetBulletFromPool());
  EXPECT_EQ(w.pool->BulletCount(), 11u);
  EXPECT_EQ(w.pool->IdleCount(), 0u);
  for (Bullet* b : flying) EXPECT_TRUE(b->GetSceneObject().ActiveSelf() && b->Enabled() && b->col->Enabled());
  EXPECT_EQ(flying[0], w.pool->Made(0)) << "the first one made is handed out first";
  // An order unlike the one they were made in shows that the pool is a queue: 7 and 2 come out
  // first below, where a stack would give 9.
  for (Bullet* b : {flying[7], flying[2], flying[10]}) w.pool->LeaveBulletToPool(b);
  for (int i : {0, 1, 3, 4, 5, 6, 8, 9}) w.pool->LeaveBulletToPool(flying[static_cast<std::size_t>(i)]);
  EXPECT_EQ(w.pool->IdleCount(), 11u);
  EXPECT_FALSE(flying[7]->GetSceneObject().ActiveSelf());
  EXPECT_EQ(w.pool->GetBulletFromPool(), flying[7]);
  EXPECT_EQ(w.pool->GetBulletFromPool(), flying[2]);
  EXPECT_EQ(w.pool->BulletCount(), 11u) << "it never shrinks or grows without need";
}

TEST(Bullet, HomingItAdvancesAQuarterUnitPerFrameAndHitsWithinReachOfItsAimPoint) {
  GuardWorld w;
  Enemy* enemy = w.AddEnemy("enemy", {0, 0, 10}, 5);
  Bullet* bullet = Fire(w, {0, 1, 0}, enemy);
  const glm::vec3 aim = enemy->bulletPoints[0]->transform.Position();
  glm::vec3 last = bullet->GetTransform().Position();
  int frames = 0;
  // The frame limit ends the loop if the bullet misses; the assertion after it then reports the
  // failure.
  while (!Exploded(bullet) && frames < 120) {
    w.Frames(1);
    ++frames;
    const glm::vec3 now = bullet->GetTransform().Position();
    // The step that ends in the explosion is left out, since it need not be a full quarter unit.
    if (!Exploded(bullet)) {
      EXPECT_NEAR(glm::distance(now, last), 0.25f, 1e-4f) << "frame " << frames;
    }
    last = now;
  }
  ASSERT_TRUE(Exploded(bullet));
  const float reach = glm::distance(bullet->GetTransform().Position(), aim);
  EXPECT_LT(reach, std::sqrt(Bullet::kHitDistanceSquared));
  // One step is 0.25, so a bullet stopped on the first frame within reach can be at most that far
  // inside the limit; the other 0.01 is slack.
  EXPECT_GT(reach, std::sqrt(Bullet::kHitDistanceSquared) - 0.26f) << "it explodes on the first frame within reach";
  EXPECT_EQ(enemy->health, 4);
  EXPECT_FALSE(bullet->col->Enabled());
  EXPECT_TRUE(bullet->hitEffect->IsPlaying());
  EXPECT_EQ(bullet->Target(), nullptr);
  // Counted after the hit but before the return, so that the rise by one below is this bullet
  // coming back.
  const std::size_t idle = w.pool->IdleCount();
  w.Seconds(0.9);
  EXPECT_TRUE(bullet->GetSceneObject().ActiveSelf());
  w.Seconds(0.15);
  EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf()) << "back in the pool a second later";
  EXPECT_EQ(w.pool->IdleCount(), idle + 1);
}

TEST(Bullet, WhenItsTargetStartsDyingItFliesStraightOnAndExplodesASecondLaterHarmlessly) {
  GuardWorld w;
  Enemy* target = w.AddEnemy("target", {0, 0, 25}, 1);
  // Stands on the line of flight between the muzzle at z = 0 and the target at z = 25, so a bullet
  // that could hurt others would have to hit it.
  Enemy* bystander = w.AddEnemy("bystander", {0, 0, 12}, 5);
  Bullet* bullet = Fire(w, {0, 1, 0}, target);
  w.Seconds(0.2);
  target->GetShot(1);  // killed by someone else
  ASSERT_TRUE(target->isDying);
  const double died = w.Now();
  glm::vec3 last = bullet->GetTransform().Position();
  w.Frames(1);
  // Two moves of 0.25 make the 0.5 allowed here; after this frame the steps are single again, so
  // the loop below starts from a fresh position.
  EXPECT_LE(glm::distance(bullet->GetTransform().Position(), last), 0.5f + 1e-4f)
      << "the frame the flight turns free moves it twice";
  const float height = bullet->GetTransform().Position().y;
  last = bullet->GetTransform().Position();
  while (!Exploded(bullet) && w.Now() - died < 2) {
    w.Frames(1);
    const glm::vec3 now = bullet->GetTransform().Position();
    EXPECT_FLOAT_EQ(now.y, height) << "level flight";
    if (!Exploded(bullet)) {
      EXPECT_NEAR(glm::distance(now, last), 0.25f, 1e-4f);
    }
    last = now;
  }
  ASSERT_TRUE(Exploded(bullet));
  // Two frames of tolerance cover the delay being noticed on whole frames.
  EXPECT_NEAR(w.Now() - died, Bullet::kExplosionDelay, 2 * kFrame);
  EXPECT_EQ(target->health, 0) << "no second hit on the dying";
  EXPECT_EQ(bystander->health, 5) << "it passed through without harm";
  EXPECT_GT(bullet->GetTransform().Position().z, 12) << "it flew on beyond the bystander";
  EXPECT_TRUE(bullet->hitEffect->IsPlaying());
  w.Seconds(1.05);
  EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(bullet->IsDelayedExplosionRunning());
}

TEST(Bullet, DuringAFreezeItStillHitsButShowsNoEffect) {
  GuardWorld w;
  auto* obstacles = w.scene->CreateObject("ObstacleManager")->AddComponent<ObstacleManager>();
  // The bullet gets no word of the freeze from this test; the flag on the scene's ObstacleManager
  // is enough to keep its effect from playing, and the damage stays the same.
  obstacles->isFreezeActive = true;
  Enemy* enemy = w.AddEnemy("enemy", {0, 0, 4}, 5);
  Bullet* bullet = Fire(w, {0, 1, 0}, enemy);
  ASSERT_TRUE(w.Until([&] { return Exploded(bullet); }, 1));
  EXPECT_EQ(enemy->health, 4);
  EXPECT_FALSE(bullet->hitEffect->IsPlaying());
}

TEST(PoolManager, WithoutATemplateShotsAreRefusedWithOneWarning) {
  GuardWorld w;
  w.pool->bulletPrefab = nullptr;
  // The ten bullets made beforehand are still handed out without a template. The eleventh request
  // is the first refusal and the call below the second, yet one warning is logged for both.
  for (int i = 0; i < 11; ++i) w.pool->GetBulletFromPool();
  EXPECT_EQ(w.pool->GetBulletFromPool(), nullptr);
  EXPECT_EQ(engine::Log::Count("bulletPrefab is not set"), 1u);
}
