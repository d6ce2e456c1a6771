// The lava rock in the real scene: its run, its burns and pushes, the boss that stops it, the
// craters it leaves in closed ditches.
#include <gtest/gtest.h>

#include "game/obstacles/Ditch.h"
#include "game/powerups/LavaRock.h"
#include "tests/unit/game/powerups/PowerupWorld.h"

namespace {

using powerupstest::PowerupWorld;

// Follows one full run by its visible signs: nothing burns or sounds at first, the landing starts
// the effects together, the ground fire then follows the rock, and the end hides the rock but
// leaves the stopped fire in place.
TEST(LavaRock, ARunLandsWithItsEffectsThenRollsOnAndHidesAfterThreeSeconds) {
  PowerupWorld world(2, 1000);
  // Vibration and sound are switched on because the landing is checked through the haptic count
  // and the hit sound's object.
  VellTemplate::UIManager::_uiManager->isVibrationOn = true;
  VellTemplate::UIManager::_uiManager->isSoundOn = true;
  LavaRock& rock = *world.powerups->lavaRock;
  engine::Transform& camera = VellTemplate::CameraManager::instance->GetTransform();
  // The camera's rotation before the purchase; the shake is measured as the angle away from it.
  const glm::quat rest = camera.Rotation();
  world.powerups->ActivateLavaRock();
  world.Frames(2);
  EXPECT_TRUE(rock.GetSceneObject().ActiveSelf());
  EXPECT_FALSE(rock.groundBurningEffect->GetSceneObject().ActiveSelf()) << "the ground burns from the landing on";
  EXPECT_FALSE(rock.hitAudioSource->GetSceneObject().ActiveSelf());
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::HeavyImpact), 0u);
  // The ground fire marks the landing, so the wait ends on it rather than on a fixed time. Without
  // a landing the later checks would mean nothing, hence the assert.
  ASSERT_TRUE(world.Until([&] { return rock.groundBurningEffect->GetSceneObject().ActiveSelf(); }, 3));
  world.Frames(2);
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::HeavyImpact), 1u);
  EXPECT_TRUE(rock.hitAudioSource->GetSceneObject().ActiveSelf());
  EXPECT_GT(glm::angle(camera.Rotation() * glm::inverse(rest)), 0.001f) << "the camera shakes at the landing";
  EXPECT_NEAR(rock.GetTransform().Position().z, world.powerups->lavaRockLandingPoint->transform.Position().z, 2);
  // It rolls on, the burning ground under it.
  world.Seconds(0.5);
  const glm::vec3 at = rock.GetTransform().Position();
  const glm::vec3 burning = rock.groundBurningEffect->GetTransform().Position();
  // The fire takes x and z from the rock but keeps its own fixed height, so it stays on the
  // ground.
  EXPECT_NEAR(burning.x, at.x, 1e-3);
  EXPECT_NEAR(burning.z, at.z, 1e-3);
  EXPECT_NEAR(burning.y, LavaRock::kBurningGroundHeight, 1e-3);
  ASSERT_TRUE(world.Until([&] { return !world.powerups->isLavaRockActive; }, 3));
  EXPECT_FALSE(rock.GetSceneObject().ActiveSelf());
  EXPECT_NEAR(glm::distance(rock.GetTransform().Position(), world.powerups->lavaRockEndPoint->transform.Position()), 0, 1e-3);
  EXPECT_FALSE(rock.hitAudioSource->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(rock.groundBurningEffect->GetSceneObject().ActiveSelf()) << "the burning ground stays, stopped";
  EXPECT_FALSE(rock.groundBurningEffect->IsEmitting());
  // The 1000 coins cover both runs at 300 each.
  world.powerups->ActivateLavaRock();
  EXPECT_TRUE(world.powerups->isLavaRockActive) << "a new purchase right after the run";
}

TEST(LavaRock, KillsTheBasicEnemiesInItsWayAndPaysForThem) {
  PowerupWorld world(2, 1000);
  // Three enemies with the default single point of health, on the rock's line at x = 0.
  for (float z : {14.0f, 24.0f, 34.0f}) world.MakeEnemy({0, 0, z});
  // Read before the purchase, so the price has to come off before the rewards are counted: with
  // 1000 coins, whatever stands above 700 was paid for kills.
  const float before = world.Money();
  world.powerups->ActivateLavaRock();
  world.Seconds(3.2);
  EXPECT_EQ(world.Kills(), 3);
  const float paid = world.Money() - (before - PowerupManager::LavaRockCost);
  // The reward per kill lies in a range, so three kills are checked against three times its ends.
  EXPECT_GE(paid, 3 * Enemy::kMinKillReward);
  EXPECT_LE(paid, 3 * Enemy::kMaxKillReward);
}

// A survivor beside the rock's line, and one already dying on the other side: both pushed 3
// units away from the rock, only the survivor hurt.
TEST(LavaRock, PushesThoseItTouchesThreeUnitsAndHurtsOnlyTheLiving) {
  PowerupWorld world(2, 1000);
  Enemy* survivor = world.MakeEnemy({1.5f, 0, 25}, 20);
  Enemy* dying = world.MakeEnemy({-1.5f, 0, 30}, 3);
  // Marked as dying by hand with 3 points left, so that any damage by the rock would show in its
  // health.
  dying->isDying = true;
  const glm::vec2 survivorFrom = PowerupWorld::Ground(survivor->GetTransform().Position());
  const glm::vec2 dyingFrom = PowerupWorld::Ground(dying->GetTransform().Position());
  world.powerups->ActivateLavaRock();
  world.Seconds(3.2);
  const glm::vec2 survivorTo = PowerupWorld::Ground(survivor->GetTransform().Position());
  const glm::vec2 dyingTo = PowerupWorld::Ground(dying->GetTransform().Position());
  EXPECT_EQ(survivor->health, 20 - Enemy::kBlastDamage);
  // The distance is measured on the ground plane only; height plays no part in the push.
  EXPECT_NEAR(glm::distance(survivorFrom, survivorTo), Enemy::kBurnPush, 0.15f);
  EXPECT_GT(survivorTo.x, survivorFrom.x) << "away from the rock";
  EXPECT_EQ(dying->health, 3);
  EXPECT_NEAR(glm::distance(dyingFrom, dyingTo), Enemy::kBurnPush, 0.15f);
  EXPECT_LT(dyingTo.x, dyingFrom.x);
  // Neither a survivor nor an enemy that was already dying may add to the kill count.
  EXPECT_EQ(world.Kills(), 0);
}

TEST(LavaRock, ABossStopsItWithABurstThatStaysWhereTheyMet) {
  PowerupWorld world(5, 1000);
  Enemy* boss = world.MakeEnemy({0, 0, 28}, 30, true);
  boss->navMeshAgent->SetEnabled(false);  // the boss walks again after its roar; here it stands
  const glm::vec3 bossAt = boss->GetTransform().Position();
  LavaRock& rock = *world.powerups->lavaRock;
  world.powerups->ActivateLavaRock();
  ASSERT_TRUE(world.Until([&] { return !world.powerups->isLavaRockActive; }, 3));
  const glm::vec3 stopped = rock.GetTransform().Position();
  // The rock comes from high z towards low z, so with the boss at 28 it must stop between 28 and
  // 32.
  EXPECT_GT(stopped.z, bossAt.z) << "stopped before passing the boss";
  EXPECT_LT(stopped.z, bossAt.z + 4);
  // Only the mesh is switched off here, since the rock's object is the place where it stopped and
  // is still compared below.
  EXPECT_FALSE(rock.mesh->Enabled());
  engine::SceneObject& burst = rock.endParticle->GetSceneObject();
  EXPECT_TRUE(burst.ActiveSelf());
  // The burst has left the rock's hierarchy, so it no longer depends on where the rock goes or
  // whether it is hidden.
  EXPECT_EQ(burst.transform.Parent(), nullptr);
  world.Seconds(1);
  EXPECT_NEAR(glm::distance(burst.transform.Position(), stopped), 0, 1e-3) << "the burst stays put";
  EXPECT_NEAR(glm::distance(rock.GetTransform().Position(), stopped), 0, 1e-3);
  EXPECT_EQ(boss->health, 30 - Enemy::kBlastDamage) << "burnt, not pushed";
  EXPECT_NEAR(glm::distance(PowerupWorld::Ground(boss->GetTransform().Position()), PowerupWorld::Ground(bossAt)), 0, 0.05f);
  // The next run starts whole from the start point.
  world.powerups->ActivateLavaRock();
  world.Frames(1);
  EXPECT_TRUE(rock.mesh->Enabled());
  // A new run has to undo what the boss caused: the mesh is on again and the burst is back under
  // the rock.
  EXPECT_EQ(rock.endParticle->GetTransform().Parent(), &rock.GetTransform());
  // One frame into the run the rock is still close to its start, beyond z = 60.
  EXPECT_GT(rock.GetTransform().Position().z, 60);
}

TEST(LavaRock, LeavesCratersInTheClosedDitchesItRollsOver) {
  PowerupWorld world(2, 1000);
  Ditch* middle = nullptr;
  for (Ditch* ditch : world.engine->FindComponents<Ditch>()) {
    const glm::vec3 at = ditch->GetTransform().Position();
    // Picks, among the ditches in the centre column, the one with the greatest z, so it lies on
    // the rock's line.
    if (std::abs(at.x) < 0.5f && (!middle || at.z > middle->GetTransform().Position().z)) middle = ditch;
  }
  ASSERT_NE(middle, nullptr);
  float deepest = 0;
  world.powerups->ActivateLavaRock();
  // The dip is short, so its depth is sampled on each of 240 frames, or 4 s, and the lowest value
  // kept; a look at the end alone could find the ditch level again.
  for (int i = 0; i < 4 * 60; ++i) {
    world.Frames(1);
    // The crater moves the ditch's parent, so the depth is read there and not on the ditch itself.
    deepest = std::min(deepest, middle->parent->transform.LocalPosition().y);
  }
  EXPECT_LT(deepest, -0.1f);
  EXPECT_GE(deepest, -0.5f);
  EXPECT_TRUE(middle->CanBeDigged()) << "a crater leaves the ditch closed";
  world.Seconds(5);
  EXPECT_NEAR(middle->parent->transform.LocalPosition().y, 0, 1e-3) << "and springs back";
}

}  // namespace
