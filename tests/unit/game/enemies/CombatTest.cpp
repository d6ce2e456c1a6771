// Damage, roars, death and the pool, the boss's death, and the base's fall.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/support/EnemyWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/Disease.h"
#include "game/state/LevelStats.h"

using namespace enemytest;

namespace {

// Degrees in (-180, 180].
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

TEST(Enemy, DiesOnceAtZeroHealthAndPaysOnce) {
  EnemyWorld w({.enemyHealth = 3});
  Enemy* e = w.Spawn({0, 0, 30});
  int died = 0;
  w.level->onEnemyDied.Subscribe([&](Enemy* which) { died += which == e; });
  w.Frames(2);
  // Counting starts here, so an event raised for this enemy during its first frames is left out.
  died = 0;
  e->GetShot(1);
  e->GetShot(1);
  EXPECT_FALSE(e->isDying);
  EXPECT_EQ(w.level->KilledEnemyAmount(), 0);
  e->GetShot(1);
  ASSERT_TRUE(e->isDying);
  // The purse is taken to be empty before the kill, so the money in it is the reward itself and
  // must lie within the reward's limits.
  const float paid = w.coins->money;
  EXPECT_GE(paid, Enemy::kMinKillReward);
  EXPECT_LE(paid, Enemy::kMaxKillReward);
  EXPECT_EQ(w.coins->EarnedCoin, paid);

  e->GetShot(1);  // already dying: nothing more
  EXPECT_EQ(w.level->KilledEnemyAmount(), 1);
  EXPECT_EQ(w.coins->money, paid);
  EXPECT_EQ(died, 1);
  EXPECT_TRUE(w.level->enemyList.empty());
  EXPECT_FALSE(e->navMeshAgent->Enabled());

  // Into the pool 0.9 s after the fatal hit, inactive at scale zero.
  const double death = engine::Time::GameTime();
  ASSERT_TRUE(w.Until([&] { return !e->GetSceneObject().ActiveSelf(); }, 3));
  EXPECT_NEAR(engine::Time::GameTime() - death, 0.9, 0.06);
  EXPECT_EQ(e->GetTransform().LocalScale(), glm::vec3(0));
  // The enemy returned last sits at the back of the pool.
  EXPECT_EQ(w.spawner->enemyPool.back().Get(), e);
  EXPECT_EQ(died, 2) << "the pool tells the guards once more";
}

TEST(Enemy, RoarsWhenItSurvivesMoreThanEightDamage) {
  struct Case {
    int health;
    std::vector<int> hits;
    int roarsAfterHit;  // -1: never
    bool dies;
  };
  const Case cases[] = {
      {12, {5, 5}, 1, false},     // 10 in all, 2 left
      {12, {8}, -1, false},       // 8 is not more than 8
      {12, {4, 4, 1}, 2, false},  // the ninth point of damage
      {9, {9}, -1, true},         // a killing blow is no roar
      {30, {9, 9}, 0, false},     // the count starts again after each check
  };
  // Damage adds up over the hits. With hits of 4, 4 and 1 the sums are 4, 8 and 9, so the roar
  // comes at index 2, the first sum above 8. With 5 and 5 it comes at index 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "health " << c.health << ", " << c.hits.size() << " hits");
    EnemyWorld w({.enemyHealth = c.health});
    Enemy* e = w.Spawn({0, 0, 30});
    w.Frames(2);
    int roaredAt = -1;
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      e->GetShot(c.hits[i]);
      // Keeps only the first hit that left the enemy roaring, as an index from zero.
      if (roaredAt < 0 && e->IsRoaring()) roaredAt = static_cast<int>(i);
    }
    EXPECT_EQ(roaredAt, c.roarsAfterHit);
    EXPECT_EQ(e->isDying, c.dies);
    if (roaredAt >= 0) {
      // No frame has passed since the hits, so the roar clip cannot have ended and given the speed
      // back yet.
      EXPECT_EQ(e->navMeshAgent->Speed(), 0) << "a roar stops it";
    }
  }
}

TEST(Enemy, RoarEndsWithTheClipAndCoolsDown) {
  // Three hits of 9 take 27 of the 30 points, so the enemy lives through the whole test and no
  // missing roar can be put down to its death.
  EnemyWorld w({.enemyHealth = 30});
  Enemy* e = w.Spawn({0, 0, 30});
  w.Frames(2);
  e->GetShot(9);
  ASSERT_TRUE(e->IsRoaring());
  ASSERT_TRUE(w.Until([&] { return !e->IsRoaring(); }, 3)) << "the roar clip raises its end event";
  EXPECT_NEAR(e->navMeshAgent->Speed(), 4.05f, 1e-5f) << "the restart event gives the running speed back";
  e->GetShot(9);
  EXPECT_FALSE(e->IsRoaring()) << "within 2.5 s of the last roar";
  // Longer than the whole cooldown, whatever part of it has already passed since the first roar.
  w.Seconds(2.6);
  e->GetShot(9);
  EXPECT_TRUE(e->IsRoaring());
}

TEST(Enemy, BossDeathClearsTheFieldCountingEveryKill) {
  EnemyWorld w({.boss = true});
  std::vector<Enemy*> horde;
  // Six enemies in a row, at x from -5 to 5 in steps of 2. With the boss they make the seven kills
  // expected below.
  for (int i = 0; i < 6; ++i) horde.push_back(w.Spawn({-5.0f + 2 * static_cast<float>(i), 0, 30}));
  w.spawner->SpawnBoss();
  Enemy* boss = w.level->enemyList.back().Get();
  w.Frames(3);
  boss->GetShot(boss->health);
  ASSERT_TRUE(boss->isDying);
  // The horde does not fall with the hit itself but later, during the boss's death, so the kill
  // count has to be waited for.
  ASSERT_TRUE(w.Until([&] { return w.level->KilledEnemyAmount() == 7; }, 3)) << "the giant's death clip";
  EXPECT_TRUE(w.level->enemyList.empty());
  for (Enemy* e : horde) EXPECT_TRUE(e->isDying);
  // Each of the seven kills pays its own reward, so the total lies between seven times the
  // smallest and seven times the largest.
  EXPECT_GE(w.coins->money, 7 * Enemy::kMinKillReward);
  EXPECT_LE(w.coins->money, 7 * Enemy::kMaxKillReward);
  EXPECT_EQ(w.coins->EarnedCoin, w.coins->money);
  ASSERT_TRUE(w.Until([&] { return !boss->GetSceneObject().ActiveSelf(); }, 5)) << "the boss shrinks away too";
}

// The level's statistics count each kill by what made it. The giant is the winning kill; the
// crowd it takes with it a moment later counts for what felled it, and nothing counts once the
// end screen has come.
TEST(Enemy, KillsAreCountedByTheirCauseAndTheGiantsCrowdByItsKiller) {
  EnemyWorld w({.boss = true});
  auto* stats = w.engine->Scenes().ActiveScene()->CreateObject("LevelStats")->AddComponent<VellTemplate::LevelStats>();
  std::vector<Enemy*> horde;
  for (int i = 0; i < 4; ++i) horde.push_back(w.Spawn({-5.0f + 2 * static_cast<float>(i), 0, 30}));
  w.spawner->SpawnBoss();
  Enemy* boss = w.level->enemyList.back().Get();
  w.Frames(3);
  // The two kills below bring the count to 2 and the giant's makes it 3, which wins the level. A
  // lower figure would end the level before the giant fell.
  w.data->requiredEnemyAmount = 3;
  // A plain GetShot names no cause and is counted for the guards.
  horde[0]->GetShot(horde[0]->health);
  horde[1]->GetShotBy(horde[1]->health, KillCause::Shatter);
  boss->GetShotBy(boss->health, KillCause::LavaRock);
  w.Frames(2);
  ASSERT_TRUE(w.level->IsGameEnded()) << "the giant was the winning kill";
  EXPECT_FALSE(stats->IsFinished());
  // The level has ended but the statistics stay open until the end screen. The two remaining
  // enemies fall in this gap, which is why they are still counted: 2 shot, 1 giant and 2 of the
  // crowd make 5.
  ASSERT_TRUE(w.Until([&] { return stats->IsFinished(); }, 3)) << "the end screen's moment";
  EXPECT_EQ(w.level->KilledEnemyAmount(), 5);
  EXPECT_EQ(stats->Kills(KillCause::Guards), 1);
  EXPECT_EQ(stats->Kills(KillCause::Shatter), 1);
  EXPECT_EQ(stats->Kills(KillCause::LavaRock), 3) << "the giant and the two it took along";
  Enemy* late = w.Spawn({0, 0, 30});
  w.Frames(2);
  late->GetShot(late->health);
  EXPECT_EQ(stats->Kills(KillCause::Guards), 1) << "the figures stand still after the end";
}

// Scripts pass damage as any number: one that is no amount counts as the default point, and a huge
// one is a kill rather than an integer overflow.
TEST(Enemy, ScriptedDamageOutsideTheIntegersIsKeptInRange) {
  EnemyWorld w({.enemyHealth = 5});
  Enemy* e = w.Spawn({0, 0, 30});
  w.Frames(2);
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    const int before = e->health;
    // Called by name with a loose value, as a script would. The two bad values cost one point
    // each: 5 to 4, then 4 to 3.
    ASSERT_TRUE(e->Invoke("GetShot", {engine::Value{bad}}));
    EXPECT_EQ(e->health, before - 1) << bad;
  }
  ASSERT_TRUE(e->Invoke("TakeDamage", {engine::Value{1e12}}));
  // An overflowing subtraction could leave the health above zero, so the sign is what matters and
  // not the exact figure.
  EXPECT_LE(e->health, 0);
  EXPECT_FALSE(e->isDying) << "TakeDamage only counts; GetShot kills";
}

TEST(AllyBase, ScriptedDamageThatIsNoNumberCountsAsOnePoint) {
  EnemyWorld w;
  ASSERT_TRUE(w.base->Invoke("TakeDamage", {engine::Value{std::nan("")}}));
  EXPECT_EQ(w.base->health, 4);
}

TEST(AllyBase, FifthHitOpensTheGatesAndLosesTheLevel) {
  EnemyWorld w;
  int ended = 0;
  // A victory adds 100 and a defeat 1, so a final 1 can only mean a single defeat and no win.
  w.level->endGameEvent.Subscribe([&](bool victory) { ended += victory ? 100 : 1; });
  Enemy* e = w.Spawn({0, 0, 6});
  // Starts with the full health and grows whenever the polled value differs from the last one. The
  // finished list shows that each hit took one point and none was skipped.
  std::vector<float> seen{w.base->health};
  ASSERT_TRUE(w.Until(
      [&] {
        if (w.base->health != seen.back()) {
          seen.push_back(w.base->health);
          if (w.base->health > 0) {
            EXPECT_EQ(engine::Log::Count("GetDestroyed"), 0u) << "before the fifth hit";
          }
        }
        return w.base->health <= 0;
      },
      15));
  EXPECT_EQ(seen, (std::vector<float>{5, 4, 3, 2, 1, 0}));
  const auto& lines = engine::Log::Lines();
  const auto gate = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.text == "Gate name= allyBase"; });
  ASSERT_NE(gate, lines.end());
  // Checked before the next line is read, since the gate's line could be the last one in the log.
  ASSERT_NE(gate + 1, lines.end());
  EXPECT_EQ((gate + 1)->text, "GetDestroyed");
  EXPECT_TRUE(w.level->IsGameEnded());
  // With the obstacle and the gate's collider off, nothing of the wall holds the enemies back any
  // more.
  EXPECT_FALSE(w.base->GetSceneObject().GetComponent<engine::NavObstacle>()->Enabled());
  EXPECT_FALSE(w.base->leftGate->GetComponent<engine::Collider>()->Enabled());

  w.Seconds(3);
  EXPECT_EQ(ended, 1) << "Fail runs once, as a defeat";
  EXPECT_EQ(w.base->health, 0) << "later hits are ignored";
  EXPECT_EQ(engine::Log::Count("GetDestroyed"), 1u);
  EXPECT_NEAR(w.base->leftGate->transform.LocalEulerAngles().y, 80, 0.5f);
  // The engine may report the angle as 280; Signed turns that into -80.
  EXPECT_NEAR(Signed(w.base->rightGate->transform.LocalEulerAngles().y), -80, 0.5f);
  EXPECT_LT(e->GetTransform().Position().z, 0) << "through the open gate";
}

TEST(AllyBase, FallAfterAWonLevelStillOpensTheGates) {
  EnemyWorld w;
  int ended = 0;
  w.level->endGameEvent.Subscribe([&](bool) { ++ended; });
  w.level->Success();
  // The end event comes some time after Success, so the test waits for it before the base falls.
  w.Seconds(2.1);
  ASSERT_EQ(ended, 1);
  // Takes all five points at once, so the base falls in this call.
  w.base->TakeDamage(5);
  EXPECT_EQ(ended, 1) << "Fail does nothing after a win";
  w.Seconds(1.1);
  EXPECT_NEAR(w.base->leftGate->transform.LocalEulerAngles().y, 80, 0.5f);
}

// Only a bullet bursts the blood; a guard's or a ditch's volume passing through does not.
TEST(Enemy, ABulletReachingTheBodyBurstsItsBlood) {
  EnemyWorld w;
  Enemy* e = w.Spawn({0, 0, 30});
  w.Frames(1);
  engine::SceneObject* wound = nullptr;
  for (std::size_t i = 0; i < e->GetTransform().ChildCount(); ++i)
    if (e->GetTransform().Child(i)->GetSceneObject().Name() == "Disease") wound = &e->GetTransform().Child(i)->GetSceneObject();
  ASSERT_NE(wound, nullptr) << "every enemy carries its wound volume";
  auto* disease = wound->GetComponent<Disease>();
  ASSERT_TRUE(disease && disease->bloodExplosion);
  engine::Scene& scene = *w.engine->Scenes().ActiveScene();
  // The untagged shot goes first. After the bullet, a burst still playing could be mistaken for
  // one set off by the untagged shot.
  for (const char* tag : {"Untagged", "Bullet"}) {
    engine::SceneObject* shot = scene.CreateObject(std::string("shot.") + tag);
    shot->SetTag(tag);
    auto* ball = shot->AddComponent<engine::SphereCollider>();
    ball->SetRadius(0.15f);
    ball->SetTrigger(true);
    // Placed right on the wound, so the two volumes overlap without any flight.
    shot->transform.SetPosition(wound->transform.Position());
    w.Frames(2);
    EXPECT_EQ(disease->bloodExplosion->IsPlaying(), std::string_view(tag) == "Bullet") << tag;
    engine::Destroy(shot);
    w.Frames(1);
  }
}

TEST(Enemy, AHitThatLeavesItStandingFlashesTheBodyWhiteForAMoment) {
  EnemyWorld w({.enemyHealth = 3});
  Enemy* e = w.Spawn({0, 0, 30});
  w.Frames(2);
  // Held as a reference and read again after each hit. The enemy has 3 points: two hits flash and
  // the third kills.
  const auto& block = e->skinnedMeshRenderer->PropertyBlock();
  e->GetShot(1);
  EXPECT_EQ(block.GetColor("_PassingColor", glm::vec4(0)), glm::vec4(1));
  EXPECT_GT(block.GetFloat("_PassingtoColorA"), 0.5f);
  w.Seconds(0.1);
  EXPECT_EQ(block.GetColor("_PassingColor", glm::vec4(0)), glm::vec4(0)) << "the material's own colour again";
  // The default of -1 tells a value really set to 0 from one that is not there at all.
  EXPECT_EQ(block.GetFloat("_PassingtoColorA", -1), 0);

  // Frozen in the middle of a flash, the ice keeps its own wash when the flash ends.
  e->GetShot(1);
  e->OnActivateFreeze();
  // Taken right after freezing, while the flash would still be running. The end of the flash must
  // not reset it to 0 as it did above.
  const float ice = block.GetFloat("_PassingtoColorA");
  w.Seconds(0.1);
  EXPECT_EQ(block.GetColor("_PassingColor", glm::vec4(0)), glm::vec4(0));
  EXPECT_EQ(block.GetFloat("_PassingtoColorA"), ice);
  // The killing hit: no flash, the death fade starts from the body's colour.
  e->GetShot(1);
  EXPECT_EQ(block.GetColor("_PassingColor", glm::vec4(0)), glm::vec4(0));
}
