/*
 * Follows a freeze from the button press to the thaw, then the touches that shatter frozen enemies
 * and the one-time lesson that explains them. A press takes the energy and starts a wall sweeping
 * along z; enemies freeze as it reaches them, so their thaw times differ with their position.
 * Shattering needs three things at once: a frozen enemy, the freeze still selected and a finger
 * down on it. Times are counted from the press, so each wait in a test adds to the ones before it.
 */
#include <cmath>

#include "tests/unit/game/obstacles/DiggingWorld.h"

namespace diggingtest {
namespace {

using Type = ObstacleManager::ObstacleType;

// Seconds from the press until the wall's middle reaches z (it runs 20 units a second).
double TouchTime(float z) { return (z - kWallStartZ) / (kWallEndZ - kWallStartZ) * ObstacleManager::kSweepDuration; }

// The price is 25: the first press takes 60 to 35, the press one second later is ignored, and the
// press after the freeze has ended takes 35 to 10. The subscriber counts accepted presses, so it
// ends at 2 and not 3.
TEST(Freeze, OnePressChargesOnceAndTheWallRunsItsCourse) {
  DiggingWorld world({.energy = 60, .freeze = true});
  int raised = 0;
  world.obstacles->onFreezeActivated.Subscribe(world.obstacles, [&raised] { ++raised; });
  world.obstacles->OnClick_ActivateFreeze();
  EXPECT_FLOAT_EQ(world.energy->energy, 35);
  EXPECT_TRUE(world.obstacles->isFreezeActive);
  EXPECT_EQ(world.obstacles->obstacleType, Type::Freeze);
  EXPECT_TRUE(world.Frame(3).ActiveSelf());
  EXPECT_TRUE(world.wall->ActiveSelf());
  EXPECT_FLOAT_EQ(world.wall->transform.Position().z, kWallStartZ);
  EXPECT_TRUE(world.freezeSound->GetSceneObject().ActiveSelf());
  world.Seconds(1);
  world.obstacles->OnClick_ActivateFreeze();  // during the freeze: nothing
  EXPECT_FLOAT_EQ(world.energy->energy, 35);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(world.EventCount("Freeze"), 1);
  // Half the sweep's time has passed, so an even pace puts the wall half way. At 20 units a second
  // the tolerance of 0.5 is only 0.025 s of travel, which an eased movement could still meet here
  // by symmetry.
  EXPECT_NEAR(world.wall->transform.Position().z, (kWallStartZ + kWallEndZ) / 2, 0.5f) << "an even pace";
  world.Seconds(1.1);
  EXPECT_FLOAT_EQ(world.wall->transform.Position().z, kWallEndZ);
  world.Seconds(2.7);  // 4.8 s in: the wall waits at its end point, shown
  EXPECT_TRUE(world.obstacles->isFreezeActive);
  EXPECT_TRUE(world.wall->ActiveSelf());
  world.Seconds(0.3);
  EXPECT_FALSE(world.obstacles->isFreezeActive);
  EXPECT_FALSE(world.wall->ActiveSelf());
  EXPECT_FALSE(world.freezeSound->GetSceneObject().ActiveSelf());
  world.obstacles->OnClick_ActivateFreeze();  // over: the next one charges again
  EXPECT_FLOAT_EQ(world.energy->energy, 10);
  EXPECT_EQ(raised, 2);
}

TEST(Freeze, TheSoundHoldsThenFadesAndIsSilentWithTheSoundOff) {
  for (bool soundOn : {true, false}) {
    DiggingWorld world({.freeze = true});
    world.ui->isSoundOn = soundOn;
    world.obstacles->OnClick_ActivateFreeze();
    EXPECT_EQ(world.freezeSoundEffect->LastPlayed(), soundOn);
    EXPECT_EQ(world.freezeSound->IsPlaying(), soundOn);
    world.Seconds(2.4);
    // The volume follows the same curve whether or not the sound is on; only the playing differs.
    // The checks fall at 2.4 s (full), 3.25 s (half) and 4.05 s (silent).
    EXPECT_FLOAT_EQ(world.freezeSound->Volume(), 1) << soundOn;
    world.Seconds(0.85);  // 3.25 s: half way down
    EXPECT_NEAR(world.freezeSound->Volume(), 0.5f, 0.03f) << soundOn;
    world.Seconds(0.8);
    EXPECT_FLOAT_EQ(world.freezeSound->Volume(), 0) << soundOn;
  }
}

TEST(Freeze, EveryEnemyTheWallTouchesFreezesAndThawsFiveSecondsAfterItsOwnTouch) {
  DiggingWorld world({.freeze = true, .ditches = {}});
  Enemy* near = world.MakeEnemy({-3, 0, 6});
  Enemy* far = world.MakeEnemy({3, 0, 30});
  Enemy* immune = world.MakeEnemy({0, 0, 12});
  immune->isImmuneToFreeze = true;
  Enemy* dying = world.MakeEnemy({6, 0, 16});
  world.Frames(1);
  dying->GetShot(1);
  world.obstacles->OnClick_ActivateFreeze();
  world.Seconds(2.05);
  EXPECT_TRUE(near->IsFrozen());
  EXPECT_TRUE(far->IsFrozen());
  EXPECT_FALSE(immune->IsFrozen());
  EXPECT_FALSE(dying->IsFrozen()) << "a dying body is left to its death";
  EXPECT_FALSE(near->col->Enabled());
  EXPECT_TRUE(near->iceShatterCollider->Enabled());
  EXPECT_EQ(near->skinnedMeshRenderer->GetMaterial(), world.obstacles->enemyIceMaterial);
  EXPECT_FLOAT_EQ(near->skinnedMeshRenderer->PropertyBlock().GetFloat("_PassingtoColorA"), 0.6f)
      << "the ice's own wash shows through the body's block";
  EXPECT_TRUE(immune->col->Enabled());

  // Each enemy has its own five seconds, counted from its touch. The wall needs (30 - 6) / 20 =
  // 1.2 s from one to the other, so the far one thaws 1.2 s later. The checks lie 0.15 s either
  // side of the near one's thaw, because TouchTime is measured to the wall's middle and contact
  // can come a little earlier.
  const double thawNear = TouchTime(6) + 5, thawFar = TouchTime(30) + 5;
  world.Seconds(thawNear - 0.15 - 2.05);
  EXPECT_TRUE(near->IsFrozen());
  world.Seconds(0.3);
  EXPECT_FALSE(near->IsFrozen());
  EXPECT_TRUE(far->IsFrozen());
  EXPECT_TRUE(near->col->Enabled());
  EXPECT_FALSE(near->iceShatterCollider->Enabled());
  EXPECT_EQ(near->skinnedMeshRenderer->GetMaterial(), world.obstacles->enemyDefaultMaterial);
  EXPECT_FLOAT_EQ(near->skinnedMeshRenderer->PropertyBlock().GetFloat("_PassingtoColorA", -1), 0);
  world.Seconds(thawFar - thawNear);
  EXPECT_FALSE(far->IsFrozen());
}

// A world one second into a freeze, with one enemy already caught by the wall and the freeze still
// selected. Money starts at 0 so that the balance after a kill is the reward itself, and health is
// 7 so that a death cannot be put down to a single point of damage.
struct ShatterWorld {
  DiggingWorld world{{.freeze = true, .ditches = {}}};
  Enemy* frozen = nullptr;
  ShatterWorld() {
    world.upgrades->money = 0;
    frozen = world.MakeEnemy({0, 0, 12});
    frozen->health = frozen->maxHealth = 7;
    world.obstacles->OnClick_ActivateFreeze();
    world.Seconds(1);
  }
};

TEST(FreezeController, ATouchOnAFrozenEnemyShattersItWhateverItsHealth) {
  ShatterWorld s;
  ASSERT_TRUE(s.frozen->IsFrozen());
  s.world.Tap({0, 0, 12});
  EXPECT_TRUE(s.frozen->isDying);
  EXPECT_EQ(s.world.level->KilledEnemyAmount(), 1);
  EXPECT_GE(s.world.upgrades->money, Enemy::kMinKillReward);
  EXPECT_LE(s.world.upgrades->money, Enemy::kMaxKillReward);
  EXPECT_FALSE(s.frozen->iceShatterCollider->Enabled()) << "nothing is left to touch";
  EXPECT_FALSE(s.frozen->skinnedMeshRenderer->Enabled());
}

TEST(FreezeController, OnlyAFingerOnTheFieldWithTheFreezeSelectedShatters) {
  {
    ShatterWorld s;  // another obstacle selected
    // The enemy stays frozen when the selection changes; only the selection stops the tap from
    // shattering it.
    s.world.obstacles->OnClick_ActivateDitch();
    s.world.Tap({0, 0, 12});
    EXPECT_FALSE(s.frozen->isDying);
  }
  {
    ShatterWorld s;  // the freeze button was the last touch: no finger on the field
    s.world.Frames(30);
    EXPECT_FALSE(s.frozen->isDying);
  }
  {
    DiggingWorld world({.freeze = true, .ditches = {}});
    Enemy* enemy = world.MakeEnemy({0, 0, 12});
    world.obstacles->OnClick_ActivateFreeze();
    world.Tap({0, 0, 12});  // before the wall gets there: not frozen yet, nothing
    world.Seconds(1);
    ASSERT_TRUE(enemy->IsFrozen());
    world.Frames(10);  // the last touch lies on it now, but no finger is down
    EXPECT_FALSE(enemy->isDying);
  }
}

TEST(FreezeController, AWalkingEnemyInFrontDoesNotHideAFrozenOne) {
  ShatterWorld s;
  // Where the ray to the frozen one's feet passes at chest height.
  Enemy* robot = s.world.MakeEnemy({0, 0, 11.3f});
  // Immunity keeps this one walking even if the wall is still touching its spot, so the tap's ray
  // really meets an unfrozen body first.
  robot->isImmuneToFreeze = true;
  s.world.Frames(1);
  s.world.Tap({0, 0, 12});
  EXPECT_FALSE(robot->isDying);
  EXPECT_TRUE(s.frozen->isDying);
}

TEST(FreezeController, AHeldFingerShattersEachFrozenEnemyItSlidesOnto) {
  ShatterWorld s;
  Enemy* second = s.world.MakeEnemy({4, 0, 12});
  second->health = 3;
  // Frozen directly, without waiting for the wall. The finger then goes from x = 0 over bare
  // ground at 2 to 4 in one press, so both kills come from the slide.
  second->OnActivateFreeze();
  s.world.PressAt({0, 0, 12});
  s.world.MoveTo({2, 0, 12});
  s.world.MoveTo({4, 0, 12});
  s.world.Release();
  EXPECT_TRUE(s.frozen->isDying);
  EXPECT_TRUE(second->isDying);
  EXPECT_EQ(s.world.level->KilledEnemyAmount(), 2);
}

// Where the lesson's hand points: a metre above the enemy's feet.
glm::vec2 PointOf(const DiggingWorld& world, const Enemy& enemy) {
  return world.ScreenOf(enemy.GetTransform().Position() + glm::vec3(0, 1, 0));
}

TEST(FreezeController, TheLessonPointsAtTheFirstThreeEnemiesThenTheFirstAgainAndClosesForGood) {
  struct Case {
    int enemies;
    std::vector<int> pointedAt;
  };
  // The hand changes target about every 1.5 s; the checks come at 0.4, 1.9, 3.4 and 4.9 s. Where
  // the next enemy does not exist the hand stays put: with two enemies it remains on the second to
  // the end and does not return to the first.
  for (const Case& c : {Case{4, {0, 1, 2, 0}}, Case{1, {0, 0, 0, 0}}, Case{2, {0, 1, 1, 1}}}) {
    DiggingWorld world({.freeze = true, .ditches = {}});
    for (int i = 0; i < c.enemies; ++i) {
      Enemy* enemy = world.MakeEnemy({-6.0f + 4 * static_cast<float>(i), 0, 44});  // beyond the wall's reach
      world.level->enemyList.emplace_back(enemy);
    }
    world.obstacles->OnClick_ActivateFreeze();
    const auto* hand = world.freezer->freezeTutorialHand.Get();
    EXPECT_TRUE(world.freezer->freezeTutorialPanel->GetSceneObject().ActiveSelf()) << c.enemies;
    for (std::size_t step = 0; step < c.pointedAt.size(); ++step) {
      world.Seconds(step == 0 ? 0.4 : 1.5);
      const Enemy& target = *world.enemies[static_cast<std::size_t>(c.pointedAt[step])];
      EXPECT_LT(glm::distance(hand->ScreenCenter(), PointOf(world, target)), 2.0f)
          << c.enemies << " enemies, step " << step;
    }
    EXPECT_LT(hand->GetTransform().LocalScale().x, 1.0f) << "the hand pulses";
    world.Seconds(1.2);  // 6 s in
    EXPECT_FALSE(world.freezer->freezeTutorialPanel->GetSceneObject().ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt(FreezeController::kTutorialShownKey), 1);
    world.Seconds(5);
    // The earlier freeze must have run out and the price must be covered, or this press would be
    // refused and the closed panel would prove nothing. The ASSERT below makes sure that it was
    // accepted.
    world.energy->ChangeEnergy(50);
    world.obstacles->OnClick_ActivateFreeze();
    ASSERT_TRUE(world.obstacles->isFreezeActive);
    EXPECT_FALSE(world.freezer->freezeTutorialPanel->GetSceneObject().ActiveSelf()) << "once only";
  }
}

TEST(FreezeController, NoLessonOnTheFirstLevelOrOnceShown) {
  {
    DiggingWorld world({.level = 1, .tutorial = true, .freeze = true});
    world.obstacles->OnClick_ActivateFreeze();
    world.Frames(2);
    EXPECT_FALSE(world.freezer->freezeTutorialPanel->GetSceneObject().ActiveSelf());
  }
  {
    DiggingWorld world({.freeze = true});
    // Set after the world is built: the lesson test above relies on each new world starting with
    // this key unset.
    engine::Prefs::SetInt(FreezeController::kTutorialShownKey, 1);
    world.obstacles->OnClick_ActivateFreeze();
    world.Frames(2);
    EXPECT_FALSE(world.freezer->freezeTutorialPanel->GetSceneObject().ActiveSelf());
  }
}

}  // namespace
}  // namespace diggingtest
