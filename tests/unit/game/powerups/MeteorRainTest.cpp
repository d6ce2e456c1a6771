// The meteor rain: what one meteor does to an enemy and to a ditch, and a whole rain in the
// real scene.
#include <gtest/gtest.h>

#include "engine/physics/Tags.h"
#include "game/obstacles/Ditch.h"
#include "game/powerups/MeteorEvent.h"
#include "tests/unit/game/powerups/PowerupWorld.h"

namespace {

using powerupstest::PowerupWorld;

// The event handler sits on the same object as the meteor particle system, so it is reached
// through that.
MeteorEvent& Rain(PowerupWorld& world) { return *world.powerups->meteor->GetSceneObject().GetComponent<MeteorEvent>(); }

// Nearest ditch by full 3D distance. On a tie the one found first wins, and a scene without
// ditches gives null.
Ditch* DitchNear(PowerupWorld& world, glm::vec3 at) {
  Ditch* best = nullptr;
  for (Ditch* ditch : world.engine->FindComponents<Ditch>())
    if (!best || glm::distance(ditch->GetTransform().Position(), at) < glm::distance(best->GetTransform().Position(), at))
      best = ditch;
  return best;
}

TEST(MeteorEvent, AMeteorHurtsAnEnemyByOnePointWithAnExplosionThere) {
  PowerupWorld world(2, 0);
  // Two points of health: the first meteor leaves 1, the second kills.
  Enemy* enemy = world.MakeEnemy({3, 0, 30}, 2);
  MeteorEvent& rain = Rain(world);
  // The collision is reported directly, so no particle has to fall. The hit is 1.8 above the
  // enemy's origin, yet the blast must appear at its own fixed height.
  rain.OnParticleCollisionAt(enemy->GetSceneObject(), enemy->GetTransform().Position() + glm::vec3(0, 1.8f, 0));
  EXPECT_EQ(enemy->health, 1);
  const glm::vec3 blast = rain.exp->GetTransform().Position();
  EXPECT_NEAR(blast.x, 3, 1e-3);
  EXPECT_NEAR(blast.y, MeteorEvent::kExplosionHeight, 1e-3);
  EXPECT_NEAR(blast.z, 30, 1e-3);
  EXPECT_TRUE(rain.exp->IsPlaying());
  rain.OnParticleCollisionAt(enemy->GetSceneObject(), enemy->GetTransform().Position());
  EXPECT_TRUE(enemy->isDying);
  EXPECT_EQ(world.Kills(), 1) << "a death by meteors counts like any death by damage";
  // The player began with no coins, so what is there now came from this kill.
  EXPECT_GE(world.Money(), Enemy::kMinKillReward);
}

TEST(MeteorEvent, AClosedDitchDipsAndComesBackButAnOpenOneDoesNot) {
  PowerupWorld world(2, 0);
  MeteorEvent& rain = Rain(world);
  Ditch* closed = DitchNear(world, {0, 0, 14});
  engine::SceneObject& spot = closed->GetSceneObject();
  rain.OnParticleCollisionAt(spot, spot.transform.Position());
  // The ditch is down within 0.1 s and level again 1.6 s later.
  world.Seconds(0.1);
  EXPECT_NEAR(spot.transform.Position().y, MeteorEvent::kDipHeight, 1e-3);
  world.Seconds(1.6);
  EXPECT_NEAR(spot.transform.Position().y, 0, 1e-3);

  Ditch* open = DitchNear(world, {2.8f, 0, 14});
  ASSERT_NE(open, closed);
  ASSERT_TRUE(open->Dig());
  engine::SceneObject& dug = open->GetSceneObject();
  // Digging takes the Ditch tag away; this is confirmed first, because the open ditch is told
  // apart by it.
  ASSERT_FALSE(dug.CompareTag(engine::Tags::Ditch));
  rain.OnParticleCollisionAt(dug, dug.transform.Position());
  world.Seconds(0.1);
  EXPECT_NEAR(dug.transform.Position().y, 0, 1e-6);
}

// Bought through the manager: five seconds of falling meteors over standing enemies and the
// ditches in front of them.
TEST(MeteorEvent, ARainHurtsTheEnemiesUnderItAndJoltsTheDitches) {
  PowerupWorld world(2, 1000);
  std::vector<Enemy*> enemies;
  // Twelve enemies in four columns and three rows, with enough health for the lost points to be
  // added up afterwards.
  for (float x : {-6.0f, -2.0f, 2.0f, 6.0f})
    for (float z : {22.0f, 30.0f, 38.0f}) enemies.push_back(world.MakeEnemy({x, 0, z}, 100));
  std::vector<Ditch*> ditches = world.engine->FindComponents<Ditch>();
  bool dipped = false;
  world.powerups->ActivateMeteorRain();
  // Seven seconds, the whole life of a rain. A dip may be over in a moment, so the ditches are
  // looked at after each frame.
  for (int frame = 0; frame < 7 * 60; ++frame) {
    world.Frames(1);
    for (Ditch* ditch : ditches) dipped = dipped || ditch->GetTransform().Position().y < MeteorEvent::kDipHeight + 0.05f;
  }
  int damage = 0;
  for (Enemy* enemy : enemies) damage += 100 - enemy->health;
  EXPECT_GT(damage, 3);
  EXPECT_TRUE(dipped);
  EXPECT_FALSE(world.powerups->isMeteorRainActive);
  // Gives ditches hit late in the rain time to rise again.
  world.Seconds(2);
  for (Ditch* ditch : ditches) EXPECT_NEAR(ditch->GetTransform().Position().y, 0, 1e-3);
}

}  // namespace
