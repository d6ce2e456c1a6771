#include "engine/physics/SphereCollider.h"
#include "tests/unit/obstacles/DiggingWorld.h"

namespace diggingtest {
namespace {

const glm::vec3 kSpot{0, 0, 10};

class DitchTest : public ::testing::Test {
 protected:
  DiggingWorld world{{.energy = 100}};
  Ditch& ditch = *world.ditches[0];
  engine::BoxCollider& col = *ditch.GetSceneObject().GetComponent<engine::BoxCollider>();

  void Dig() {
    ASSERT_TRUE(ditch.Dig());
    world.Frames(1);
  }
  // Enemies walk in one after the other; `fall` ends each one's fall at once.
  void WalkIn(int count, bool fall) {
    for (int i = 0; i < count; ++i) {
      world.MakeEnemy(kSpot + glm::vec3(0.1f * i, 0, 0));
      world.Frames(2);
      if (fall) ditch.IncreaseFellEnemyAmount();
    }
  }
  engine::SceneObject* Projectile(const char* tag, glm::vec3 at) {
    engine::SceneObject* rocket = world.engine->Scenes().ActiveScene()->CreateObject(tag);
    rocket->SetTag(tag);
    rocket->transform.SetPosition(at);
    auto* ball = rocket->AddComponent<engine::SphereCollider>();
    ball->SetRadius(1.5f);
    ball->SetTrigger(true);
    return rocket;
  }
  bool Closed() const { return ditch.CanBeDigged() && ditch.GetSceneObject().Tag() == "Ditch"; }
};

TEST_F(DitchTest, DiggingOpensAShrunkTriggerAndSinksTheGround) {
  Dig();
  EXPECT_FALSE(ditch.CanBeDigged());
  EXPECT_EQ(ditch.GetSceneObject().Tag(), "Untagged");
  EXPECT_TRUE(col.IsTrigger());
  EXPECT_EQ(col.Size(), glm::vec3(0.5f, 1, 0.5f));
  EXPECT_TRUE(ditch.obstacleControl->ActiveSelf());
  EXPECT_FALSE(ditch.Dig());  // open already
  world.Seconds(0.3);
  EXPECT_FLOAT_EQ(world.Height(ditch), -1);
}

TEST_F(DitchTest, TwoEnemiesAndNoThirdRiseAfterTheDelayAndLeaveItEmpty) {
  Dig();
  WalkIn(2, true);
  EXPECT_EQ(ditch.FallingEnemyAmount(), 2);
  EXPECT_EQ(ditch.FellEnemyAmount(), 2);
  EXPECT_TRUE(col.IsTrigger());
  world.Seconds(5.15);  // 0.25 s of sinking and 5 s of waiting since the dig, less a little
  EXPECT_FALSE(ditch.CanBeDigged());
  EXPECT_FLOAT_EQ(world.Height(ditch), -1);
  world.Seconds(0.1);
  EXPECT_TRUE(Closed());  // closed as the rise begins
  EXPECT_GT(ditch.RespawnElapsedTime(), 0);
  EXPECT_GT(world.Height(ditch), -1);
  EXPECT_FALSE(col.IsTrigger());
  EXPECT_EQ(col.Size(), glm::vec3(1));
  EXPECT_FALSE(ditch.obstacleControl->ActiveSelf());
  world.Seconds(0.4);
  EXPECT_TRUE(Closed());
  EXPECT_FLOAT_EQ(world.Height(ditch), 0);
  EXPECT_EQ(ditch.FellEnemyAmount(), 0);
  EXPECT_EQ(ditch.FallingEnemyAmount(), 0);
  EXPECT_EQ(ditch.RespawnElapsedTime(), 0);
}

TEST_F(DitchTest, TheThirdEntryTurnsItSolidAndTheThirdFallRaisesItAtOnce) {
  Dig();
  WalkIn(2, false);
  EXPECT_TRUE(col.IsTrigger());
  WalkIn(1, false);
  EXPECT_EQ(ditch.FallingEnemyAmount(), 3);
  EXPECT_FALSE(col.IsTrigger());  // nobody else gets in
  WalkIn(1, false);
  EXPECT_EQ(ditch.FallingEnemyAmount(), 3);

  world.Seconds(0.5);
  for (int i = 0; i < 3; ++i) ditch.IncreaseFellEnemyAmount();
  world.Frames(1);
  EXPECT_TRUE(Closed());  // long before the 5 s delay
  world.Seconds(0.45);
  EXPECT_FLOAT_EQ(world.Height(ditch), 0);

  // Both counters start again from nothing: the next opening holds three more.
  world.ClearEnemies();
  Dig();
  WalkIn(2, true);
  EXPECT_FALSE(ditch.CanBeDigged());
  WalkIn(1, true);
  world.Frames(1);
  EXPECT_TRUE(Closed());
}

TEST_F(DitchTest, AFallThatEndsAfterTheSpotClosedDoesNotCountTowardsTheNextOpening) {
  Dig();
  WalkIn(1, false);
  world.Seconds(5.5);
  ASSERT_TRUE(Closed());
  ditch.IncreaseFellEnemyAmount();
  EXPECT_EQ(ditch.FellEnemyAmount(), 0);
}

TEST_F(DitchTest, OnlyEnemiesAreHandedToTheFallAndOnlyWhileOpen) {
  WalkIn(1, false);  // closed: a solid spot, nothing enters
  EXPECT_EQ(ditch.FallingEnemyAmount(), 0);
  engine::SceneObject* guard = world.engine->Scenes().ActiveScene()->CreateObject("guard");
  guard->SetTag("Guard");
  guard->transform.SetPosition(kSpot);
  guard->AddComponent<engine::BoxCollider>();
  Dig();  // the enemy standing on the spot goes in; the guard beside it does not
  world.Frames(2);
  EXPECT_EQ(ditch.FallingEnemyAmount(), 1);
}

TEST_F(DitchTest, ARocketTwoUnitsAwayPushesACraterThatSpringsBack) {
  Projectile("Rocket", kSpot + glm::vec3(2, 0, 0));
  world.Frames(1);
  const double hit = engine::Time::GameTime();
  world.Seconds(0.3);
  EXPECT_NEAR(world.Height(ditch), -0.44f, 1e-5);
  EXPECT_TRUE(Closed());  // still diggable
  world.Seconds(4.25 - 0.3 - 0.05);
  EXPECT_NEAR(world.Height(ditch), -0.44f, 1e-5);
  world.Seconds(0.1);
  EXPECT_GT(world.Height(ditch), -0.44f);  // on its way back from 4.25 s after the hit
  EXPECT_LT(engine::Time::GameTime() - hit, 4.5);
  world.Seconds(0.5);
  EXPECT_FLOAT_EQ(world.Height(ditch), 0);
}

TEST_F(DitchTest, DiggingACraterEndsItAndNoCraterFormsInAnOpenDitch) {
  Projectile("LavaRock", kSpot);
  world.Seconds(0.3);
  EXPECT_NEAR(world.Height(ditch), -0.5f, 1e-5);
  Dig();
  world.Seconds(5);
  EXPECT_FLOAT_EQ(world.Height(ditch), -1);  // the sink won; the crater's return never came

  Projectile("Rocket", kSpot + glm::vec3(0.2f, 0, 0));
  world.Frames(2);
  EXPECT_FLOAT_EQ(world.Height(ditch), -1);
}

TEST(Ditch, CraterDepthFollowsTheSquaredDistanceWithinItsBounds) {
  struct Case {
    float d2, y;
  };
  for (const Case& c : {Case{0, -0.5f}, Case{4, -0.44f}, Case{20, -0.2f}, Case{26.7f, -0.1f}, Case{400, -0.1f}})
    EXPECT_NEAR(Ditch::CraterHeight(c.d2), c.y, 1e-6) << c.d2;
}

}  // namespace
}  // namespace diggingtest
