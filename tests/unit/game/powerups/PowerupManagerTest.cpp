// Buying the power-ups: prices, the one-at-a-time rule, the locks, the crowd alert.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/powerups/LavaRock.h"
#include "tests/unit/game/powerups/PowerupWorld.h"

namespace {

using powerupstest::PowerupWorld;

// One row per power-up for the shared tests. Buying and the active flag are pointers to members,
// so one loop can drive all four; the name serves both as the trace label and as the name of the
// expected analytics event.
struct Purchase {
  const char* name;
  int price;
  void (PowerupManager::*buy)();
  bool PowerupManager::*active;
};

const Purchase kPurchases[] = {
    {"LavaRock", PowerupManager::LavaRockCost, &PowerupManager::ActivateLavaRock, &PowerupManager::isLavaRockActive},
    {"MeteorRain", PowerupManager::MeteorRainCost, &PowerupManager::ActivateMeteorRain, &PowerupManager::isMeteorRainActive},
    {"Aircraft", PowerupManager::AircraftCost, &PowerupManager::ActivateAircraft, &PowerupManager::isAircraftActive},
    {"MissileLauncher", PowerupManager::MissileLauncherCost, &PowerupManager::ActivateMissileLauncher,
     &PowerupManager::isMissileLauncherActive},
};

TEST(PowerupManager, EachPowerupChargesItsPriceOnceWhileItRunsAndLogsItsEvent) {
  for (const Purchase& p : kPurchases) {
    SCOPED_TRACE(p.name);
    // A new world per row keeps one purchase from affecting the next. Level 10 unlocks all four,
    // and 2000 coins would pay for even the dearest twice, so a second charge would show.
    PowerupWorld world(10, 2000);
    auto* ui = VellTemplate::UIManager::_uiManager;
    ui->isVibrationOn = true;
    (world.powerups->*p.buy)();
    world.Frames(2);
    EXPECT_EQ(world.Money(), 2000 - p.price);
    EXPECT_TRUE(world.powerups->*p.active);
    // Exactly one event, carrying the level number 10.
    EXPECT_EQ(world.Events(p.name), std::vector<std::int64_t>{10});
    // A second press while it runs: only the haptic.
    engine::Haptics::Clear();
    (world.powerups->*p.buy)();
    world.Frames(2);
    EXPECT_EQ(world.Money(), 2000 - p.price);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::MediumImpact), 1u);
    // The event list is not cleared between the presses, so a size of 1 means the second press
    // logged nothing.
    EXPECT_EQ(world.Events(p.name).size(), 1u);
  }
}

TEST(PowerupManager, DifferentPowerupsRunTogether) {
  PowerupWorld world(10, 5000);
  for (const Purchase& p : kPurchases) (world.powerups->*p.buy)();
  world.Frames(2);
  for (const Purchase& p : kPurchases) EXPECT_TRUE(world.powerups->*p.active) << p.name;
  // The prices add up to 1750, which leaves 3250.
  EXPECT_EQ(world.Money(), 5000 - 300 - 200 - 750 - 500);
}

TEST(PowerupManager, TooFewCoinsChargeNothingAndStartNothing) {
  for (const Purchase& p : kPurchases) {
    SCOPED_TRACE(p.name);
    // One coin short of the price, the closest case that must be refused.
    PowerupWorld world(10, p.price - 1);
    (world.powerups->*p.buy)();
    // Half a second, so that a start delayed by some frames would be noticed too.
    world.Frames(30);
    EXPECT_EQ(world.Money(), p.price - 1);
    EXPECT_FALSE(world.powerups->*p.active);
    EXPECT_TRUE(world.Events(p.name).empty());
  }
  PowerupWorld world(10, 100);
  world.powerups->ActivateLavaRock();
  world.Frames(30);
  EXPECT_FALSE(world.powerups->lavaRock->GetSceneObject().ActiveSelf());
}

TEST(PowerupManager, LockedPowerupsPunchTheirLabelBelowTheirLevel) {
  // Pairs on either side of each lock: the aircraft opens at level 5, the launcher at level 10.
  // Money is plentiful, so only the level can refuse.
  struct Case {
    int level;
    bool aircraft;  // else the launcher
    bool charged;
  };
  for (const Case c : {Case{4, true, false}, Case{5, true, true}, Case{9, false, false}, Case{10, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.aircraft ? " aircraft" : " launcher"));
    PowerupWorld world(c.level, 10000);
    auto* ui = VellTemplate::UIManager::_uiManager;
    engine::Transform& label = (c.aircraft ? ui->aircraftLockedText : ui->missileLauncherLockedText)->GetTransform();
    if (c.aircraft) world.powerups->ActivateAircraft();
    else world.powerups->ActivateMissileLauncher();
    world.Frames(4);
    // A punch swings to both sides of the rest scale, so either direction counts.
    const bool punching = label.LocalScale().x > 1.01f || label.LocalScale().x < 0.99f;
    EXPECT_EQ(punching, !c.charged);
    // A refused purchase leaves 10000; a granted one leaves 9250 for the aircraft or 9500 for the
    // launcher.
    EXPECT_EQ(world.Money(), c.charged ? 10000 - (c.aircraft ? 750 : 500) : 10000);
    world.Seconds(1);
    EXPECT_NEAR(label.LocalScale().x, 1, 1e-4) << "the punch ends where it began";
  }
}

TEST(PowerupManager, ACrowdOfSixteenPulsesTheButtonsOncePerCrowd) {
  PowerupWorld world(2);
  Enemy* someone = world.MakeEnemy({0, 0, 50});
  auto& list = world.level->enemyList;
  int alerts = 0;
  // Sets the crowd size, steps one frame and counts an alert only when the flag goes from off to
  // on. A crowd that stays large therefore adds nothing.
  auto crowd = [&](int n) {
    // The same enemy is listed n times, which is enough because only the length of the list is
    // being varied.
    list.assign(static_cast<std::size_t>(n), engine::Ref<Enemy>(someone));
    const bool before = world.powerups->isScaling;
    world.Frames(1);
    if (!before && world.powerups->isScaling) ++alerts;
  };
  engine::Transform& lava = world.powerups->lavaButton->GetTransform();
  crowd(15);
  EXPECT_EQ(alerts, 0);
  crowd(16);
  EXPECT_EQ(alerts, 1);
  // Half of a 1.3 s pulse, where the scale peaks.
  world.Seconds(0.65);
  EXPECT_NEAR(lava.LocalScale().x, world.powerups->scaleValue, 0.02) << "the top of the first pulse";
  // 12 is below the alert size but does not end the alert, so 17 starts no new one. Only the drop
  // to 10 further down does.
  for (int n : {20, 12, 17}) crowd(n);
  EXPECT_EQ(alerts, 1) << "no second alert before the crowd thins";
  crowd(10);
  EXPECT_FALSE(world.powerups->isScaling);
  crowd(16);
  EXPECT_EQ(alerts, 2);
  // Three pulses of 1.3 s, then back to rest.
  world.Seconds(3 * 1.3 + 0.7);
  EXPECT_NEAR(lava.LocalScale().x, 1, 1e-3);
  EXPECT_NEAR(world.powerups->missileButton->GetTransform().LocalScale().x, 1, 1e-3) << "locked buttons pulse too";
  // Removes the repeated entries before the world is torn down.
  list.clear();
}

// The checks fall at 4.9, 5.1, 6.1 and 7.1 s: still emitting, emission over, sound fading with the
// rain still active, and finished.
TEST(PowerupManager, AMeteorRainLastsSevenSecondsAndEmitsForFive) {
  PowerupWorld world(2, 1000);
  world.powerups->ActivateMeteorRain();
  engine::ParticleSystem& rain = *world.powerups->meteor;
  engine::AudioSource& sound = *world.powerups->meteorAudioSource;
  world.Seconds(4.9);
  EXPECT_TRUE(rain.IsEmitting());
  EXPECT_NEAR(sound.Volume(), PowerupManager::kMeteorVolume, 1e-4);
  world.Seconds(0.2);
  EXPECT_FALSE(rain.IsEmitting());
  world.Seconds(1);
  // About 1.1 s into the fade, a little past half, which the tolerance allows for.
  EXPECT_NEAR(sound.Volume(), PowerupManager::kMeteorVolume / 2, 0.05) << "the sound fades over 2 s";
  EXPECT_TRUE(world.powerups->isMeteorRainActive);
  world.powerups->ActivateMeteorRain();
  EXPECT_EQ(world.Money(), 800) << "no second rain while the first fades";
  world.Seconds(1);
  EXPECT_FALSE(world.powerups->isMeteorRainActive);
  EXPECT_FALSE(rain.GetSceneObject().ActiveSelf());
  world.powerups->ActivateMeteorRain();
  // Two rains at 200 each were paid for; the press during the fade was not.
  EXPECT_EQ(world.Money(), 600);
}

}  // namespace
