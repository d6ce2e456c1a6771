// Movement, targeting, the end of a level and the boss's entrance.
#include <fmt/format.h>

#include "tests/support/EnemyWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameLevelFlow.h"
#include "presentation/hud/UIManager.h"

using namespace enemytest;

namespace {

float Speed(const Enemy* e) { return e->navMeshAgent->Speed(); }
glm::vec3 At(const Enemy* e) { return e->GetTransform().Position(); }

}  // namespace

TEST(Enemy, RunsToTheBaseAndWaitsAtTheWall) {
  // The base gets far more health than the attacks can take in this time, so the wall stays closed
  // throughout.
  EnemyWorld w({.baseHealth = 1000});
  Enemy* e = w.Spawn({2, 0, 20});
  ASSERT_TRUE(w.Until([&] { return At(e).z < 3; }, 10)) << "at z " << At(e).z;
  EXPECT_NEAR(Speed(e), VellTemplate::GameManager::instance->enemyNavmeshAgentSpeed, 1e-5f);
  EXPECT_NEAR(Speed(e), 4.05f, 1e-5f) << "level 1 runs at 4 + 0.05";
  w.Seconds(2);
  // At 4.05 units a second, two seconds would carry it about 8 units, well past the wall, if
  // nothing held it.
  EXPECT_GT(At(e).z, 1.0f) << "the wall's obstacle holds it";
}

TEST(Enemy, AttacksAGateOnlyWhenNoGuardLives) {
  EnemyWorld w;
  // Alive but far from the enemy's path, so it protects the base merely by being on the level's
  // list.
  Guard* guard = w.AddGuard("farGuard", {15, 0, 30});
  w.Frames(1);
  ASSERT_EQ(w.level->guards.size(), 1u);
  Enemy* e = w.Spawn({3, 0, 8});
  ASSERT_TRUE(w.Until([&] { return At(e).z < 2.5f; }, 5));
  w.Seconds(3);
  EXPECT_EQ(e->TargetBase(), nullptr) << "a living guard keeps the base safe";
  EXPECT_TRUE(e->IsRunning());
  EXPECT_EQ(w.base->health, 5);

  guard->Die();
  w.Seconds(3);
  EXPECT_EQ(e->TargetBase(), nullptr) << "it goes for the gate only when it touches one again";
  EXPECT_EQ(w.base->health, 5);

  // Back at its starting point, it runs at the gate again and the contact begins anew.
  e->GetTransform().SetPosition({3, 0, 8});
  ASSERT_TRUE(w.Until([&] { return e->TargetBase() == w.base; }, 5));
  EXPECT_FALSE(e->IsRunning());
  EXPECT_TRUE(w.Until([&] { return w.base->health < 5; }, 3)) << "its attacks hit the base";
}

TEST(Enemy, KeepsItsGuardAndRemembersTheSecondForLater) {
  EnemyWorld w;
  Guard* first = w.AddGuard("firstGuard", {0, 0, 12});
  Guard* second = w.AddGuard("secondGuard", {12, 0, 30});
  w.Frames(1);
  Enemy* e = w.Spawn({0, 0, 18});
  ASSERT_TRUE(w.Until([&] { return e->TargetGuard() == first; }, 5));
  EXPECT_FALSE(e->IsRunning());
  EXPECT_EQ(Speed(e), e->hardStopSpeed);

  // The second guard steps up to it: remembered, not attacked.
  second->GetTransform().SetPosition(At(e));
  w.Frames(3);
  EXPECT_EQ(e->TargetGuard(), first);
  // The list holds the guard under attack as well as the one waiting its turn.
  ASSERT_EQ(e->NearbyGuards().size(), 2u);

  ASSERT_TRUE(w.Until([&] { return first->IsDying(); }, 6)) << "three hits of damage 1";
  EXPECT_EQ(first->health, 0);
  EXPECT_EQ(e->TargetGuard(), second) << "the next hit goes to the remembered guard";
  EXPECT_TRUE(w.Until([&] { return second->health < 3; }, 3));
  EXPECT_EQ(w.level->guards.size(), 1u);
}

TEST(Enemy, LostLevelSendsTheLivingThroughTheGatesAndLeavesTheDead) {
  EnemyWorld w;
  Enemy* left = w.Spawn({-4, 0, 10});
  Enemy* right = w.Spawn({4, 0, 14});
  Enemy* dead = w.Spawn({0, 0, 24});
  w.Frames(2);
  // One point is enough to kill an enemy with the default health.
  dead->GetShot(1);
  const glm::vec3 deadAt = At(dead);
  w.base->GetDestroyed();
  w.Frames(1);
  for (Enemy* e : {left, right}) {
    EXPECT_NEAR(e->navMeshAgent->Destination().x, 0, 0.05f);
    EXPECT_NEAR(e->navMeshAgent->Destination().z, -15, 0.05f);
    EXPECT_TRUE(e->IsRunning());
  }
  EXPECT_FALSE(dead->navMeshAgent->Enabled());
  EXPECT_TRUE(w.Until([&] { return At(left).z < -12 && At(right).z < -12; }, 15)) << "through the open wall";
  // Only the ground position is compared; the height may change while the body goes.
  EXPECT_EQ(glm::vec2(deadAt.x, deadAt.z), glm::vec2(At(dead).x, At(dead).z));
}

TEST(Enemy, WonLevelLeavesTheLivingWalking) {
  EnemyWorld w;
  Enemy* e = w.Spawn({0, 0, 30});
  w.Frames(2);
  const glm::vec3 goal = e->navMeshAgent->Destination();
  // Raises the end event directly, so only the enemies' answer to a victory is tested and not the
  // road to it.
  w.level->endGameEvent.Invoke(true);
  w.Frames(1);
  EXPECT_EQ(e->navMeshAgent->Destination(), goal);
  EXPECT_NEAR(Speed(e), 4.05f, 1e-5f);
}

TEST(Enemy, RegularEnemiesStandWhileTheBossRoarsOnArrival) {
  EnemyWorld w({.boss = true});
  Enemy* a = w.Spawn({-3, 0, 30});
  Enemy* b = w.Spawn({3, 0, 32});
  w.Frames(2);
  w.spawner->SpawnBoss();
  Enemy* boss = w.level->enemyList.back().Get();
  ASSERT_TRUE(boss->isBoss);
  w.Frames(2);
  // Taken once the roar has begun, because the two were still running before the boss came.
  const glm::vec3 aAt = At(a);
  engine::Animator& roar = *boss->GetSceneObject().GetComponent<engine::Animator>();
  // Without this check, a boss that never roared would skip the loop below and leave it proving
  // nothing.
  ASSERT_TRUE(roar.IsInState("roar"));
  EXPECT_EQ(Speed(boss), 0);
  // Goes frame by frame, so that a single frame of movement in the middle of the roar is caught.
  while (roar.IsInState("roar")) {
    ASSERT_EQ(Speed(a), 0) << "at " << roar.NormalizedTime() << " of the roar";
    ASSERT_EQ(Speed(b), 0);
    w.Frames(1);
  }
  EXPECT_LT(glm::distance(At(a), aAt), 0.05f) << "it stood still meanwhile";
  EXPECT_NEAR(Speed(a), 4.05f, 1e-5f) << "the roar's end event restarts them";
  EXPECT_NEAR(Speed(b), 4.05f, 1e-5f);
  EXPECT_NEAR(Speed(boss), Enemy::kBossSpeed, 1e-5f);
}

TEST(Enemy, BossHealthGrowsWithTheLevelAndShowsOnTheHud) {
  // The two points are 18 apart over nine levels, which fits a rise of 2 a level.
  for (auto [level, health] : {std::pair{1, 16}, std::pair{10, 34}}) {
    EnemyWorld w({.level = level, .boss = true});
    engine::Scene& scene = *w.engine->Scenes().ActiveScene();
    auto* ui = scene.CreateObject("UIManager")->AddComponent<VellTemplate::UIManager>();
    ui->levelFlow = &VellTemplate::GameLevelFlow::Instance();
    ui->levelProgress = scene.CreateObject("levelProgress");
    ui->bossHealth = scene.CreateObject("bossHealth");
    // Hidden at first, so that finding it active later shows that the boss's arrival turned it on.
    ui->bossHealth->SetActive(false);
    ui->bossHealthText = scene.CreateObject("bossHealthText")->AddComponent<engine::ui::Text>();
    ui->bossHealthBar = scene.CreateObject("bossHealthBar")->AddComponent<engine::ui::Image>();
    w.Frames(1);
    w.spawner->SpawnBoss();
    Enemy* boss = w.level->enemyList.back().Get();
    w.Frames(2);
    EXPECT_EQ(boss->health, health);
    EXPECT_EQ(boss->maxHealth, health);
    EXPECT_EQ(ui->bossHealthText->text, fmt::format("{0}/{0}", health));
    EXPECT_FALSE(ui->levelProgress->ActiveSelf());
    EXPECT_TRUE(ui->bossHealth->ActiveSelf());
    boss->GetShot(3);
    w.Frames(1);
    // At level 1 the text reads 13/16 and the bar stands at 0.8125; at level 10 it reads 31/34.
    EXPECT_EQ(ui->bossHealthText->text, fmt::format("{0}/{1}", health - 3, health));
    EXPECT_FLOAT_EQ(ui->bossHealthBar->fillAmount, static_cast<float>(health - 3) / static_cast<float>(health));
  }
}

TEST(Enemy, GetTargetedMarksForOneSecond) {
  EnemyWorld w;
  Enemy* e = w.Spawn({0, 0, 30});
  Guard* guard = w.AddGuard("guard", {15, 0, 30});
  guard->StartRoutine(e->GetTargeted());
  EXPECT_TRUE(e->isTargeted);
  w.Seconds(0.9);
  // The first mark ends at 1.0 s. Had this call started the second over, the mark would last until
  // 1.9 s and the check at 1.1 s would fail.
  guard->StartRoutine(e->GetTargeted());  // already marked: no second second
  EXPECT_TRUE(e->isTargeted);
  w.Seconds(0.2);
  EXPECT_FALSE(e->isTargeted);
}

TEST(Enemy, AttackersStandAtTheGuardsEdgeWhileTheCrowdBehindPushes) {
  EnemyWorld w({.poolCapacity = 12});
  Guard* guard = w.AddGuard("guard", {0, 0, 12});  // a contact box 1 unit wide; bodies of radius 0.45
  // Must outlive the four seconds of attacks, or the attackers would lose their target.
  guard->health = 1000;
  w.Frames(1);
  std::vector<Enemy*> crowd;
  // Three columns 0.6 apart, each enemy 0.8 behind the one before, from z 17 to 22.6: close enough
  // for those behind to press on those in front.
  for (int i = 0; i < 8; ++i) crowd.push_back(w.Spawn({static_cast<float>(i % 3 - 1) * 0.6f, 0, 17.0f + static_cast<float>(i) * 0.8f}));
  int attackers = 0;
  for (int step = 0; step < 16; ++step) {
    w.Seconds(0.25);
    for (const Enemy* e : crowd) {
      // Those still on their way or waiting behind have no fixed distance to keep.
      if (e->TargetGuard() != guard) continue;
      ++attackers;
      glm::vec3 off = At(e) - guard->GetTransform().Position();
      off.y = 0;
      // Half the guard's box plus the enemy's radius is 0.95. An attacker may come closer by the
      // allowed contact depth, with 1e-3 for rounding. Height is left out, as the distance is
      // measured on the ground.
      EXPECT_GE(glm::length(off), 0.5f + 0.45f - Enemy::kGuardContactDepth - 1e-3f) << "inside the guard at step " << step;
    }
  }
  // Counts samples and not enemies: eight enemies over 16 steps give at most 128. Without this
  // lower bound the test would pass even if no enemy ever attacked.
  EXPECT_GT(attackers, 16) << "the crowd must reach the guard";
}
