/*
 * Follows a ditch through its whole cycle: dug, entered by up to three enemies, closed by the
 * third fall or by a delay, and dented by projectiles while closed. Each fixture test gets its own
 * DiggingWorld with one spot and digs it directly, without presses. Enemies are placed on the spot
 * and time is stepped to just before and just after an expected change, so the checks depend on
 * the durations of the sink, fall, wait and rise. The last test checks the crater formula without
 * a world.
 */
#include "engine/physics/SphereCollider.h"
#include "tests/unit/game/obstacles/DiggingWorld.h"

namespace diggingtest {
namespace {

// Has to equal the default ditch position in WorldOptions, because the fixture does not pass its
// own.
const glm::vec3 kSpot{0, 0, 10};

// Members are initialised in order of declaration: ditch and col refer into world, so world has to
// stay first.
class DitchTest : public ::testing::Test {
 protected:
  DiggingWorld world{{.energy = 100}};
  Ditch& ditch = *world.ditches[0];
  engine::BoxCollider& col = *ditch.GetSceneObject().GetComponent<engine::BoxCollider>();

  void Dig() {
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(ditch.Dig());
    world.Frames(1);
  }
  // Enemies walk onto the spot one after the other; each fall takes 0.8 s.
  std::vector<Enemy*> WalkIn(int count) {
    std::vector<Enemy*> walkers;
    for (int i = 0; i < count; ++i) {
      // Offsets start again from zero in each call. Even the third walker, at x = 0.2, is well
      // within the open trigger, which reaches 0.5 from the centre.
      walkers.push_back(world.MakeEnemy(kSpot + glm::vec3(0.1f * i, 0, 0)));
      world.Frames(2);
    }
    return walkers;
  }
  engine::SceneObject* Projectile(const char* tag, glm::vec3 at) {
    engine::SceneObject* rocket = world.engine->Scenes().ActiveScene()->CreateObject(tag);
    rocket->SetTag(tag);
    rocket->transform.SetPosition(at);
    auto* ball = rocket->AddComponent<engine::SphereCollider>();
    // A projectile 2 units from the centre reaches in to 0.5, so it still touches the closed spot,
    // whose edge is at 1.
    ball->SetRadius(1.5f);
    ball->SetTrigger(true);
    return rocket;
  }
  // Both signs must agree, since digging also changes the tag to Untagged.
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

TEST_F(DitchTest, TwoFallsAndNoThirdRiseAfterTheDelayAndLeaveItEmpty) {
  Dig();
  // One short of the three that would close the spot, so only the delay can raise it here.
  WalkIn(2);
  EXPECT_EQ(ditch.FallingEnemyAmount(), 2);
  world.Seconds(0.85);
  EXPECT_EQ(ditch.FellEnemyAmount(), 2);
  EXPECT_TRUE(col.IsTrigger());
  // The 4 frames taken off are those of the two walk-ins. With the frame in Dig, this stops about
  // one frame past 5.15 s, short of the 5.25 s at which the rise starts; the next 0.1 s crosses
  // it.
  world.Seconds(5.15 - 0.85 - 4 * kFrame);  // 0.25 s of sinking and 5 s of waiting since the dig, less a little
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
  WalkIn(2);
  EXPECT_TRUE(col.IsTrigger());
  WalkIn(1);
  EXPECT_EQ(ditch.FallingEnemyAmount(), 3);
  EXPECT_FALSE(col.IsTrigger());  // nobody else gets in
  // Stands at the very centre, so only the solid collider keeps it out.
  Enemy* fourth = WalkIn(1)[0];
  EXPECT_EQ(ditch.FallingEnemyAmount(), 3);
  EXPECT_FALSE(fourth->isDying);

  // The fourth walk-in has already used two frames of the third fall, so this wait stops just
  // short of its end.
  world.Seconds(0.75);
  EXPECT_FALSE(ditch.CanBeDigged());
  world.Seconds(0.05);  // the third fall has ended
  EXPECT_TRUE(Closed());  // long before the 5 s delay
  world.Seconds(0.45);
  EXPECT_FLOAT_EQ(world.Height(ditch), 0);

  // Both counters start again from nothing: the next opening holds three more.
  world.ClearEnemies();
  // The enemies had to be cleared first: the fourth still stands on the spot and would take a
  // place as soon as it opened.
  Dig();
  WalkIn(2);
  world.Seconds(0.85);
  EXPECT_FALSE(ditch.CanBeDigged());
  WalkIn(1);
  world.Seconds(0.85);
  EXPECT_TRUE(Closed());
}

TEST_F(DitchTest, AFallThatEndsAfterTheSpotClosedDoesNotCountTowardsTheNextOpening) {
  Dig();
  world.Seconds(5.1);
  // Enters roughly 0.15 s before the rise at 5.25 s; with a fall of 0.8 s, it ends well after the
  // spot has closed.
  WalkIn(1);  // just before the rise: its fall ends after it
  world.Seconds(0.9);
  ASSERT_TRUE(Closed());
  EXPECT_EQ(ditch.FellEnemyAmount(), 0);
}

TEST_F(DitchTest, OnlyEnemiesAreHandedToTheFallAndOnlyWhileOpen) {
  Enemy* standing = WalkIn(1)[0];  // closed: a solid spot, nothing enters
  EXPECT_EQ(ditch.FallingEnemyAmount(), 0);
  engine::SceneObject* guard = world.engine->Scenes().ActiveScene()->CreateObject("guard");
  guard->SetTag("Guard");
  guard->transform.SetPosition(kSpot);
  guard->AddComponent<engine::BoxCollider>();
  Dig();  // the enemy standing on the spot goes in; the guard beside it does not
  world.Frames(2);
  EXPECT_EQ(ditch.FallingEnemyAmount(), 1);
  EXPECT_TRUE(standing->isDying);
}

TEST_F(DitchTest, AFallIsAKillThatPaysEightToTwelveAndEndsInTheWater) {
  world.ui->isSoundOn = true;
  Dig();
  std::vector<float> rewards;
  std::vector<Enemy*> fallen;
  for (int i = 0; i < 3; ++i) {
    // Measured around a single walk-in, so the reward has to be paid within its two frames, as the
    // fall starts and not when it ends.
    const float before = world.upgrades->EarnedCoin;
    fallen.push_back(WalkIn(1)[0]);
    rewards.push_back(world.upgrades->EarnedCoin - before);
  }
  for (float reward : rewards) {
    EXPECT_GE(reward, Enemy::kMinFallReward);
    EXPECT_LE(reward, Enemy::kMaxFallReward);
  }
  EXPECT_FLOAT_EQ(world.upgrades->money, rewards[0] + rewards[1] + rewards[2]);
  EXPECT_EQ(world.level->KilledEnemyAmount(), 3);
  Enemy& first = *fallen[0];
  EXPECT_TRUE(first.isDying);
  EXPECT_FALSE(first.col->Enabled());

  // Late enough for the splash, but before the first fall has run its 0.8 s.
  world.Seconds(0.5);
  EXPECT_LT(first.GetTransform().Position().y, -0.5f);
  engine::SceneObject& splash = first.waterSplashEffect->GetSceneObject();
  EXPECT_TRUE(splash.ActiveSelf());
  EXPECT_EQ(splash.transform.Parent(), nullptr);  // left in the water where it fell
  EXPECT_FLOAT_EQ(splash.transform.Position().y, -0.8f);
  // The flags add up as 0 or 1, so a sum of 1 means exactly one of the two sounds was chosen.
  EXPECT_EQ(first.splashAudioSources[0]->GetSceneObject().ActiveSelf() +
                first.splashAudioSources[1]->GetSceneObject().ActiveSelf(),
            1);

  world.Seconds(0.4);
  EXPECT_FALSE(first.GetSceneObject().ActiveSelf());  // back to the pool
  EXPECT_NEAR(first.GetTransform().Position().y, -3, 1e-4);
  EXPECT_NEAR(first.GetTransform().Position().z, kSpot.z - 0.5f, 1e-4);
  EXPECT_NEAR(first.GetTransform().LocalScale().x, 0.8f, 1e-4);
  EXPECT_FALSE(first.splashAudioSources[0]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(first.splashAudioSources[1]->GetSceneObject().ActiveSelf());
}

TEST_F(DitchTest, AnImmuneEnemyLeapsOverButStillTakesAPlace) {
  Dig();
  Enemy* jumper = world.MakeEnemy(kSpot, true);
  world.Frames(2);
  EXPECT_EQ(ditch.FallingEnemyAmount(), 1);
  EXPECT_FALSE(jumper->isDying);
  world.Seconds(0.85);
  EXPECT_NEAR(jumper->GetTransform().Position().z, kSpot.z + 3, 1e-3);  // three units the way it faces
  EXPECT_TRUE(jumper->GetSceneObject().ActiveSelf());
  // The leap counts as an entry but not as a completed fall, so the two counters differ here.
  EXPECT_EQ(ditch.FellEnemyAmount(), 0);
  EXPECT_EQ(world.level->KilledEnemyAmount(), 0);
  WalkIn(2);  // two more fill the three places
  EXPECT_FALSE(col.IsTrigger());
}

TEST_F(DitchTest, TheBossAndTheDyingWalkOnButTakeAPlace) {
  Dig();
  Enemy* boss = world.MakeEnemy(kSpot);
  // Set before any frame has run, so the ditch meets the enemy already marked as a boss; the same
  // goes for isDying below.
  boss->isBoss = true;
  Enemy* dying = world.MakeEnemy(kSpot + glm::vec3(0.2f, 0, 0));
  dying->isDying = true;
  world.Frames(2);
  EXPECT_EQ(ditch.FallingEnemyAmount(), 2);
  world.Seconds(1);
  EXPECT_FLOAT_EQ(boss->GetTransform().Position().y, 0);
  EXPECT_FLOAT_EQ(dying->GetTransform().Position().y, 0);
  EXPECT_EQ(world.level->KilledEnemyAmount(), 0);
  EXPECT_FLOAT_EQ(world.upgrades->EarnedCoin, 0);
}

TEST_F(DitchTest, ARocketTwoUnitsAwayPushesACraterThatSpringsBack) {
  // A distance of 2 squares to 4, giving a depth of 0.5 - 4 * 0.015 = 0.44.
  Projectile("Rocket", kSpot + glm::vec3(2, 0, 0));
  world.Frames(1);
  const double hit = engine::Time::GameTime();
  world.Seconds(0.3);
  EXPECT_NEAR(world.Height(ditch), -0.44f, 1e-5);
  EXPECT_TRUE(Closed());  // still diggable
  // Brings the clock to about 4.2 s after the hit, just before the return; the next 0.1 s passes
  // 4.25 s.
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
  // Past the 4.25 s at which the crater would have come back, yet before the open ditch rises at
  // 5.25 s.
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
  // The height rises by 0.015 for each squared unit: 20 gives -0.5 + 0.3 = -0.2. At 26.7 the line
  // would reach -0.0995, so the bound of -0.1 takes over, and 400 stays there.
  for (const Case& c : {Case{0, -0.5f}, Case{4, -0.44f}, Case{20, -0.2f}, Case{26.7f, -0.1f}, Case{400, -0.1f}})
    EXPECT_NEAR(Ditch::CraterHeight(c.d2), c.y, 1e-6) << c.d2;
}

}  // namespace
}  // namespace diggingtest
