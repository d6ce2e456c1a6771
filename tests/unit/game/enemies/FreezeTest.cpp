// A real enemy frozen and thawed: its pose, its agent, the boss's arrival, the shatter's look.
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EnemyWorld.h"

using namespace enemytest;

namespace {

// The agent's speed setting, not its actual motion; the check that an enemy is really walking
// reads Velocity() instead.
float Speed(const Enemy* e) { return e->navMeshAgent->Speed(); }
glm::vec3 At(const Enemy* e) { return e->GetTransform().Position(); }
// The animator's playback rate: 0 holds the pose still and 1 is normal play.
float PoseSpeed(const Enemy* e) { return e->GetSceneObject().GetComponent<engine::Animator>()->Speed(); }
// Reads through the GameManager instance, so call it only while one exists.
float LevelSpeed() { return VellTemplate::GameManager::instance->enemyNavmeshAgentSpeed; }

TEST(EnemyFreeze, AWalkingEnemyStopsOnTheSpotWithItsPoseHeldThenWalksOn) {
  EnemyWorld w;
  Enemy* e = w.Spawn({0, 0, 30});
  w.Seconds(1);
  // Proves the enemy is walking first; without this the "no slide" check would also pass for one
  // that had not moved at all.
  ASSERT_GT(glm::length(e->navMeshAgent->Velocity()), 3.5f);
  e->OnActivateFreeze();
  // A few frames let the stop take hold before the reference position is taken.
  w.Frames(3);
  const glm::vec3 stood = At(e);
  // The waits straddle the 5 s freeze: 4.8 s plus three frames is still inside it, and 0.3 s more
  // is past it.
  w.Seconds(4.8);
  EXPECT_TRUE(e->IsFrozen());
  EXPECT_LT(glm::distance(At(e), stood), 0.01f) << "no slide while frozen";
  EXPECT_EQ(PoseSpeed(e), 0);
  w.Seconds(0.3);
  EXPECT_FALSE(e->IsFrozen());
  EXPECT_EQ(PoseSpeed(e), 1);
  EXPECT_FLOAT_EQ(Speed(e), LevelSpeed());
  w.Seconds(1);
  EXPECT_LT(At(e).z, stood.z - 3) << "on its way again";
}

TEST(EnemyFreeze, AFrozenBossThawsBackToItsOwnPace) {
  EnemyWorld w({.boss = true});
  w.spawner->SpawnBoss();
  Enemy* boss = w.level->enemyList.back().Get();
  ASSERT_TRUE(boss && boss->isBoss);
  w.Frames(1);
  // A thaw waits while the boss view is on, so leaving it active would keep the boss frozen past
  // the 5.1 s below.
  w.camera->isBossViewActive = false;  // the view is not what this is about
  boss->OnActivateFreeze();
  w.Seconds(5.1);
  EXPECT_FALSE(boss->IsFrozen());
  EXPECT_FLOAT_EQ(Speed(boss), Enemy::kBossSpeed);
}

TEST(EnemyFreeze, AThawDuringTheBossViewOrTheRoarWaitsUntilBothAreOver) {
  EnemyWorld w;
  Enemy* e = w.Spawn({0, 0, 30});
  w.Frames(1);
  e->OnActivateFreeze();
  w.Seconds(4);
  w.camera->isBossViewActive = true;
  w.level->onEnemiesStoppedMoving.Invoke();  // the roar begins
  // Four seconds before the roar plus these two make six, so the freeze has run out and just the
  // view and the roar hold the enemy.
  w.Seconds(2);
  EXPECT_TRUE(e->IsFrozen()) << "its 5 s are over, but the camera is on the boss";
  w.level->onEnemiesRestartedMoving.Invoke();  // the roar ends before the view does
  w.Frames(2);
  EXPECT_TRUE(e->IsFrozen());
  EXPECT_EQ(Speed(e), e->hardStopSpeed) << "a frozen enemy does not glide on with the others";
  w.camera->isBossViewActive = false;
  w.Frames(1);
  EXPECT_FALSE(e->IsFrozen()) << "the first frame with both over";
  EXPECT_FLOAT_EQ(Speed(e), LevelSpeed());

  // The other way round: the view ends first, the thaw waits for the roar's end.
  e->OnActivateFreeze();
  // Freeze and roar start together here, so 5.5 s outlasts the freeze while the roar goes on.
  w.level->onEnemiesStoppedMoving.Invoke();
  w.Seconds(5.5);
  EXPECT_TRUE(e->IsFrozen());
  w.level->onEnemiesRestartedMoving.Invoke();
  // No frame runs between the event and this check: the roar's end thaws the enemy inside the
  // call, whereas the end of the view above is noticed on the next frame.
  EXPECT_FALSE(e->IsFrozen());
  EXPECT_FLOAT_EQ(Speed(e), LevelSpeed());
}

TEST(EnemyFreeze, ALostLevelSendsAFrozenEnemyThroughTheGatesOnlyOnceItThaws) {
  EnemyWorld w;
  Enemy* e = w.Spawn({0, 0, 30});
  w.Frames(1);
  e->OnActivateFreeze();
  w.level->endGameEvent.Invoke(false);
  w.Seconds(1);
  EXPECT_EQ(Speed(e), e->hardStopSpeed);
  EXPECT_LT(e->navMeshAgent->Destination().z, 0) << "it knows where it will run";
  // With the second already waited this comes to 5.1 s, just past the freeze. The destination was
  // set while frozen; the speed follows at the thaw.
  w.Seconds(4.1);
  EXPECT_FALSE(e->IsFrozen());
  EXPECT_FLOAT_EQ(Speed(e), LevelSpeed());
}

TEST(EnemyFreeze, ImmuneAndDyingEnemiesDoNotFreeze) {
  EnemyWorld w({.enemyHealth = 1});
  Enemy* robot = w.Spawn({-3, 0, 30});
  robot->isImmuneToFreeze = true;
  Enemy* dying = w.Spawn({3, 0, 30});
  w.Frames(1);
  // With a health of 1 this shot is fatal, and it has to come before the freeze so that the enemy
  // is already dying when frozen.
  dying->GetShot(1);
  robot->OnActivateFreeze();
  dying->OnActivateFreeze();
  EXPECT_FALSE(robot->IsFrozen());
  EXPECT_FALSE(dying->IsFrozen());
  EXPECT_EQ(PoseSpeed(robot), 1);
  EXPECT_EQ(PoseSpeed(dying), 1);
}

TEST(EnemyFreeze, AShatterBurstsOnceAndTheBodyComesBackWhole) {
  // A single pooled copy makes the later spawn reuse this same body, which is what the second half
  // checks.
  EnemyWorld w({.poolCapacity = 1, .enemyHealth = 4});
  Enemy* e = w.Spawn({0, 0, 30});
  w.Frames(1);
  e->OnActivateFreeze();
  e->GetShot(e->health);
  EXPECT_TRUE(e->isDying);
  EXPECT_FALSE(e->skinnedMeshRenderer->Enabled());
  engine::SceneObject& burst = e->iceShatterEffect->GetSceneObject();
  EXPECT_TRUE(burst.ActiveSelf());
  w.Frames(1);
  EXPECT_GT(e->iceShatterEffect->ParticleCount(), 0u);
  std::size_t layers = 0;
  // Each child system adds 1 if it has live particles and 0 if not, so this counts layers, not
  // particles.
  for (engine::Transform* child : burst.transform.Children())
    if (auto* layer = child->GetSceneObject().GetComponent<engine::ParticleSystem>()) layers += layer->ParticleCount() > 0;
  EXPECT_EQ(layers, 2u) << "the flash and the frost come with the shards";

  ASSERT_TRUE(w.Until([&] { return !e->GetSceneObject().ActiveSelf(); }, 5)) << "back in the pool";
  Enemy* again = w.Spawn({0, 0, 30});
  ASSERT_EQ(again, e);
  EXPECT_FALSE(again->IsFrozen());
  EXPECT_TRUE(again->skinnedMeshRenderer->Enabled());
  EXPECT_FALSE(again->iceShatterEffect->GetSceneObject().ActiveSelf()) << "no second burst at the spawn";
  EXPECT_TRUE(again->col->Enabled());
}

}  // namespace
