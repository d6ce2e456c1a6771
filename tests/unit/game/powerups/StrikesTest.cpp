// The blasts that throw enemies, and the two strikes that bring them: the aircraft with its
// rockets and the missile launcher with its salvo.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "game/powerups/Aircraft.h"
#include "game/powerups/AircraftRocket.h"
#include "game/powerups/BalloonBomber.h"
#include "game/powerups/Missile.h"
#include "game/powerups/MissileLauncher.h"
#include "tests/unit/game/powerups/PowerupWorld.h"

namespace {

using powerupstest::PowerupWorld;

// A blast volume that lives for a few frames, as a missile's does.
void Blast(PowerupWorld& world, glm::vec3 at) {
  // The blast is a tagged trigger sphere and nothing more, so the enemies' own reaction to it is
  // tested without any missile or rocket.
  engine::SceneObject* blast = world.engine->Scenes().ActiveScene()->CreateObject("testBlast");
  blast->SetTag(std::string(engine::Tags::Rocket));
  blast->transform.SetPosition(at);
  auto* volume = blast->AddComponent<engine::SphereCollider>();
  // The tests place the blast one unit from its target, well inside this radius.
  volume->SetRadius(1.5f);
  volume->SetTrigger(true);
  // Six frames, or 0.1 s, give the physics time to report the overlap. The 0.8 s after the volume
  // is destroyed lets the throw finish before the caller measures.
  world.Frames(6);
  engine::Destroy(blast);
  world.Seconds(0.8);
}

TEST(Blast, ThrowsAnEnemyAboutTwoAndAHalfUnitsAwayAndHurtsItByFive) {
  // The throw distance varies, so several seeds are tried and the result is checked against a
  // range rather than one value.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    PowerupWorld world(2, 0, seed);
    Enemy* enemy = world.MakeEnemy({4, 0, 30}, 20);
    const glm::vec2 from = PowerupWorld::Ground(enemy->GetTransform().Position());
    // The blast is on the enemy's +x side, so the throw has to carry it towards smaller x.
    Blast(world, {5, 0, 30});
    const glm::vec2 to = PowerupWorld::Ground(enemy->GetTransform().Position());
    EXPECT_EQ(enemy->health, 15);
    const float thrown = glm::distance(from, to);
    EXPECT_GE(thrown, Enemy::kThrowDistance - Enemy::kThrowDistanceSpread - 0.05f);
    EXPECT_LE(thrown, Enemy::kThrowDistance + Enemy::kThrowDistanceSpread + 0.05f);
    EXPECT_LT(to.x, from.x) << "away from the blast";
    EXPECT_NEAR(enemy->GetTransform().Position().y, 0, 0.05f) << "back on the ground";
    // The agent's speed is set to zero again so that the enemy does not walk off before the second
    // blast.
    PowerupWorld::Stand(*enemy);
    // Placed from the enemy's current position, because the first throw has moved it.
    Blast(world, enemy->GetTransform().Position() + glm::vec3(0, 0, 1));
    EXPECT_EQ(enemy->health, 10) << "two blasts, ten points";
  }
}

TEST(Blast, TheBossTakesTheDamageButStands) {
  PowerupWorld world(5, 0);
  Enemy* boss = world.MakeEnemy({0, 0, 30}, 30, true);
  boss->navMeshAgent->SetEnabled(false);  // the boss walks again after its roar; here it stands
  const glm::vec2 from = PowerupWorld::Ground(boss->GetTransform().Position());
  Blast(world, {1, 0, 30});
  EXPECT_EQ(boss->health, 25);
  // Five points are lost like any other enemy's, but the position must stay the same.
  EXPECT_NEAR(glm::distance(from, PowerupWorld::Ground(boss->GetTransform().Position())), 0, 0.05f);
}

// The route's points are numbered from the start point, which is not counted twice when it is
// the first waypoint; no rocket falls at 0 or at the last waypoint's number.
TEST(Aircraft, DropsARocketAtTheInnerRoutePointsAndEndsFourSecondsAfterTheStart) {
  struct Case {
    bool startOnFirstWaypoint;
    std::size_t rockets;
  };
  for (const Case c : {Case{false, 4}, Case{true, 3}}) {
    SCOPED_TRACE(c.startOnFirstWaypoint);
    PowerupWorld world(5, 1000);
    PowerupManager& manager = *world.powerups;
    // The expected rocket counts below hold only for a route of four waypoints.
    ASSERT_EQ(manager.airCraftWayPoints.size(), 4u);
    if (c.startOnFirstWaypoint)
      manager.aircraftStartPoint->transform.SetPosition(manager.airCraftWayPoints[0]->transform.Position());
    manager.ActivateAircraft();
    // Rockets appear one after another, so they are collected frame by frame; the set keeps a
    // rocket seen in many frames from being counted again.
    std::set<AircraftRocket*> seen;
    std::size_t exploded = 0;
    // Stops at frame 237, three short of four seconds, so the strike can still be seen running.
    // The six frames stepped later carry it past the end.
    for (int frame = 0; frame < 4 * 60 - 3; ++frame) {
      world.Frames(1);
      for (AircraftRocket* rocket : world.engine->FindComponents<AircraftRocket>()) seen.insert(rocket);
    }
    // Exploded rockets stay in the scene until their blast is over, so they can still be asked
    // here.
    for (AircraftRocket* rocket : world.engine->FindComponents<AircraftRocket>()) exploded += rocket->HasExploded();
    EXPECT_EQ(seen.size(), c.rockets);
    EXPECT_EQ(exploded, c.rockets) << "every rocket met the ground";
    EXPECT_TRUE(manager.isAircraftActive);
    EXPECT_EQ(world.Money(), 250);
    manager.ActivateAircraft();
    EXPECT_EQ(world.Money(), 250) << "a second strike waits for the first";
    world.Frames(6);
    EXPECT_FALSE(manager.isAircraftActive);
    EXPECT_FALSE(manager.aircraft->GetSceneObject().ActiveSelf());
    // The blasts outlast the strike itself, which has already ended and hidden the plane.
    world.Seconds(4.5);
    EXPECT_EQ(world.Count<AircraftRocket>(), 0u) << "the rockets are gone with their blasts";
  }
}

// Covers the other way a rocket can end: with nothing to hit, it must still explode and be removed
// instead of staying in the scene.
TEST(Aircraft, ARocketWhoseDiveMeetsNoGroundExplodesWhereTheDiveEnds) {
  PowerupWorld world(5, 0);
  Aircraft& plane = *world.powerups->aircraft;
  plane.GetTransform().SetPosition({60, 30, 20});  // beyond the field's edge, high up
  // The rocket is released straight from the plane, so neither coins nor a route are needed.
  plane.ReleaseRocket();
  world.Frames(2);
  std::vector<AircraftRocket*> rockets = world.engine->FindComponents<AircraftRocket>();
  ASSERT_EQ(rockets.size(), 1u);
  // A checked reference instead of the raw pointer, because the rocket is destroyed during the
  // test and the last check asks whether it is gone.
  engine::Ref<AircraftRocket> rocket(rockets.front());
  // With the two frames above this is about 0.73 s, still in the dive; 0.2 s later the dive is
  // over.
  world.Seconds(0.7);
  EXPECT_FALSE(rocket->HasExploded());
  world.Seconds(0.2);
  EXPECT_TRUE(rocket->HasExploded());
  // The plane was at x = 60, so the blast stayed out there and was not drawn back to the field.
  EXPECT_GT(rocket->explosionEffect->GetTransform().Position().x, 59);
  world.Seconds(4.1);
  EXPECT_FALSE(rocket) << "gone with its blast";
}

// Follows the whole strike: the camera goes to the launcher, eight missiles leave and land, the
// camera returns, the launcher drives home with its missiles back in the rack. The 1000 coins pay
// for this strike and the one bought at the end.
TEST(MissileLauncher, FiresEachMissileAtItsPointWatchedByTheCameraAndDrivesBack) {
  PowerupWorld world(10, 1000);
  PowerupManager& manager = *world.powerups;
  MissileLauncher& launcher = *manager.missileLauncher;
  VellTemplate::CameraManager& camera = *VellTemplate::CameraManager::instance;
  ASSERT_EQ(launcher.missiles.size(), 8u);
  // The rack places are noted before firing, as local positions, so they can be compared once the
  // missiles are back under the launcher.
  std::vector<glm::vec3> rackPlaces;
  for (const auto& missile : launcher.missiles) rackPlaces.push_back(missile->GetTransform().LocalPosition());
  manager.ActivateMissileLauncher();
  EXPECT_EQ(world.Money(), 500);
  world.Seconds(0.9);
  EXPECT_NEAR(glm::distance(camera.GetTransform().Position(), camera.missileLauncherPoint->transform.Position()), 0, 0.01f);

  std::vector<bool> landed(8, false);
  std::vector<int> landedAtFrame(8, -1);
  int fifthLeft = -1;
  // Ends as soon as all eight have landed, or after 6 s, so that a missile that never lands fails
  // the check below instead of hanging the test.
  for (int frame = 0; frame < 6 * 60 && !std::all_of(landed.begin(), landed.end(), [](bool b) { return b; }); ++frame) {
    world.Frames(1);
    // A missile leaves the rack by losing its parent. Index 4 is the fifth, and only the first
    // frame without a parent is kept.
    if (fifthLeft < 0 && !launcher.missiles[4]->GetTransform().Parent()) fifthLeft = frame;
    for (std::size_t i = 0; i < 8; ++i) {
      Missile& missile = *launcher.missiles[i];
      // An explosion object that becomes active marks the landing. Missiles already recorded are
      // skipped, so the frame and the place are those of the first sighting.
      if (landed[i] || !missile.explosion->GetSceneObject().ActiveSelf()) continue;
      landed[i] = true;
      landedAtFrame[i] = frame;
      const glm::vec3 blast = missile.explosion->GetTransform().Position();
      const glm::vec3 target = launcher.missileDestinations[i]->transform.Position();
      // The landing may scatter sideways within the spread, while the depth has to match the
      // target exactly.
      EXPECT_LE(std::abs(blast.x - target.x), Missile::kLandingSpread + 1e-3f) << "missile " << i;
      EXPECT_NEAR(blast.z, target.z, 1e-3f) << "missile " << i;
    }
  }
  for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(landed[i]) << "missile " << i;
  // One every 0.1 s, in whole frames of 1/60 s.
  for (std::size_t i = 1; i < 8; ++i) EXPECT_NEAR(landedAtFrame[i] - landedAtFrame[i - 1], 6, 1) << "missile " << i;
  // Makes sure the fifth missile was seen leaving, since the camera's return is tied to it.
  ASSERT_GE(fifthLeft, 0);
  world.Seconds(0.9);
  EXPECT_NEAR(glm::distance(camera.GetTransform().Position(), camera.startPoint->transform.Position()), 0, 0.01f)
      << "back to the battle as the fifth missile left";
  EXPECT_TRUE(manager.isMissileLauncherActive);
  // The strike counts as active until the launcher is home, so the wait is on the flag, with a
  // limit of 4 s.
  ASSERT_TRUE(world.Until([&] { return !manager.isMissileLauncherActive; }, 4));
  EXPECT_FALSE(launcher.GetSceneObject().ActiveSelf());
  EXPECT_NEAR(glm::distance(launcher.GetTransform().Position(), launcher.startPoint->transform.Position()), 0, 1e-3);
  for (std::size_t i = 0; i < 8; ++i) {
    Missile& missile = *launcher.missiles[i];
    // The missiles are reused: each must be under the launcher's main part again and in its old
    // place, or the next salvo would start from the wrong spot.
    EXPECT_EQ(missile.GetTransform().Parent(), &launcher.missileLauncherMain->transform);
    EXPECT_NEAR(glm::distance(missile.GetTransform().LocalPosition(), rackPlaces[i]), 0, 1e-4);
  }
  manager.ActivateMissileLauncher();
  EXPECT_EQ(world.Money(), 0) << "the button works again once the launcher is home";
}

}  // namespace

namespace {

using powerupstest::PowerupWorld;

// Checks one drop along its time line: descent until about 1.5 s, the explosion by 1.7 s, damage
// and dissolve by 2.4 s, and the balloon put away by 5.9 s. The world starts with no coins, so the
// drop cannot depend on a payment.
TEST(BalloonBomber, OneFreeDropALevelThatExplodesOnItsMarkAndDissolves) {
  PowerupWorld world(2, 0);
  auto* balloon = world.engine->FindComponents<BalloonBomber>(true).front();
  VellTemplate::UIManager::_uiManager->isVibrationOn = true;
  // The enemy stands 1.5 units beside the mark, near enough to be hit and off centre, so the throw
  // has a direction.
  Enemy* enemy = world.MakeEnemy(balloon->projection->transform.Position() + glm::vec3(1.5f, 0, 0), 20);
  const glm::vec2 from = PowerupWorld::Ground(enemy->GetTransform().Position());
  // Kept before the drop, to compare the place of the explosion with it later.
  const glm::vec3 mark = balloon->projection->transform.Position();
  balloon->OnClick_ActivateBalloonBomber();
  world.Frames(1);
  EXPECT_NEAR(balloon->GetTransform().Position().y, BalloonBomber::kStartHeight, 0.5f);
  EXPECT_TRUE(balloon->projection->ActiveSelf());
  world.Seconds(1.5);
  EXPECT_EQ(enemy->health, 20) << "no blast during the descent";
  // Zero here and one after the explosion ties the haptic to the blast and not to the button
  // press.
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::MediumImpact), 0u);
  world.Seconds(0.2);
  EXPECT_FALSE(balloon->projection->ActiveSelf()) << "the marker goes as the bomb explodes";
  EXPECT_TRUE(balloon->explosion->GetSceneObject().ActiveSelf());
  EXPECT_NEAR(glm::distance(PowerupWorld::Ground(balloon->explosion->GetTransform().Position()), PowerupWorld::Ground(mark)),
              0, 1e-3);
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::MediumImpact), 1u);
  world.Seconds(0.7);
  // The same five points as from other blasts: 20 becomes 15.
  EXPECT_EQ(enemy->health, 15);
  EXPECT_GT(glm::distance(from, PowerupWorld::Ground(enemy->GetTransform().Position())), 1.9f) << "thrown by the blast";
  EXPECT_NEAR(balloon->DissolveAmount(), 0, 1e-3);
  EXPECT_FALSE(balloon->explosion->GetSceneObject().ActiveSelf());
  world.Seconds(3.5);
  EXPECT_FALSE(balloon->GetSceneObject().ActiveSelf());
  // The offer was taken: the button is put away and a second press drops nothing.
  EXPECT_FALSE(balloon->button->ActiveSelf());
  EXPECT_FALSE(balloon->IsOffered());
  // The handler is called directly although the button is hidden, so it must itself refuse a
  // second drop.
  balloon->OnClick_ActivateBalloonBomber();
  world.Frames(1);
  EXPECT_FALSE(balloon->GetSceneObject().ActiveSelf());
}

}  // namespace
