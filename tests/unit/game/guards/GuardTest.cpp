/*
 * Checks how a guard lists, picks and shoots enemies, and how it dies. Enemies entering its range
 * join nearbyEnemies; a guard without a target takes the nearest one not marked isTargeted, marks
 * it for a second and keeps it until it dies. Each shot starts the shoot clip, which releases a
 * bullet from the pool, and CanShoot() stays false until the interval has passed. Deaths and the
 * end of the level reach the guard through LevelManager events, which clear entries from its list.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "tests/support/GuardWorld.h"

using guardtest::GuardWorld;
using guardtest::kFrame;
using guardtest::Options;

namespace {

// A long interval: one shot, so that targeting tests are not about damage.
constexpr Options kOneShot{100, 10};

}  // namespace

TEST(Guard, OfEnemiesAtEqualDistanceTheOneThatEnteredFirstIsChosen) {
  for (bool leftFirst : {true, false}) {
    SCOPED_TRACE(leftFirst ? "left entered first" : "right entered first");
    GuardWorld w(kOneShot);
    Guard* guard = w.AddGuard("guard", {0, 0, 0});
    w.Frames(1);
    // A disabled guard still lists those who enter but does not choose, which lets both be present
    // at its first choice.
    guard->SetEnabled(false);  // let both be listed before it chooses
    Enemy* left = w.AddEnemy("left", {-30, 0, 30});
    Enemy* right = w.AddEnemy("right", {30, 0, 30});
    Enemy* first = leftFirst ? left : right;
    Enemy* second = leftFirst ? right : left;
    // Both enemies start far outside the range and are moved in one after the other. At x = ±4 and
    // z = 5 each is about 6.4 from the guard, so the order of entry alone decides.
    first->GetTransform().SetPosition({first == left ? -4.0f : 4.0f, 0, 5});
    w.Seconds(0.1);
    second->GetTransform().SetPosition({second == left ? -4.0f : 4.0f, 0, 5});
    w.Seconds(0.1);
    ASSERT_EQ(guard->nearbyEnemies.size(), 2u);
    guard->SetEnabled(true);
    w.Frames(1);
    EXPECT_EQ(guard->Target(), first);
    EXPECT_TRUE(first->isTargeted);
    EXPECT_FALSE(second->isTargeted) << "a tie never becomes the best";
  }
}

TEST(Guard, ASecondGuardPassesOverAnEnemyJustPickedAndKeepsItsOwnUntilItDies) {
  GuardWorld w(kOneShot);
  Guard* a = w.AddGuard("a", {-1, 0, 0});
  Guard* b = w.AddGuard("b", {1, 0, 0});
  w.Frames(1);
  Enemy* near = w.AddEnemy("near", {0, 0, 5});
  Enemy* far = w.AddEnemy("far", {0, 0, 8});
  // "near" is the closer one for both guards, about 5.1 against 8.1. Guard a picks first and marks
  // it, which leaves b with "far".
  ASSERT_TRUE(w.Until([&] { return a->Target() && b->Target(); }, 1));
  EXPECT_EQ(a->Target(), near);
  EXPECT_EQ(b->Target(), far);
  w.Seconds(2);
  EXPECT_FALSE(near->isTargeted) << "the mark lasts one second";
  EXPECT_EQ(b->Target(), far) << "kept while it lives";
  // The mark on "near" has run out by now, so b may take it although a is still aiming at it; the
  // mark delays a second guard but does not reserve the enemy.
  far->GetShot(far->health);
  w.Frames(1);
  EXPECT_EQ(b->Target(), near);
}

TEST(Guard, TwoGuardsAndOneEnemyTheSecondWaitsOutTheMark) {
  GuardWorld w(kOneShot);
  Guard* a = w.AddGuard("a", {-1, 0, 0});
  Guard* b = w.AddGuard("b", {1, 0, 0});
  w.Frames(1);
  Enemy* enemy = w.AddEnemy("enemy", {0, 0, 6});
  ASSERT_TRUE(w.Until([&] { return a->Target() != nullptr; }, 1));
  // Taken on the frame a picks, which is also when the mark begins, so the time until b picks
  // measures how long the mark lasts.
  const double picked = w.Now();
  EXPECT_EQ(b->Target(), nullptr);
  ASSERT_TRUE(w.Until([&] { return b->Target() != nullptr; }, 2));
  EXPECT_EQ(b->Target(), enemy);
  EXPECT_NEAR(w.Now() - picked, 1.0, 2.5 * kFrame);
}

TEST(Guard, KeepsItsTargetWhileANearerEnemyArrives) {
  GuardWorld w(kOneShot);
  Guard* guard = w.AddGuard("guard", {0, 0, 0});
  w.Frames(1);
  Enemy* far = w.AddEnemy("far", {0, 0, 9});
  ASSERT_TRUE(w.Until([&] { return guard->Target() == far; }, 1));
  Enemy* near = w.AddEnemy("near", {0, 0, 3});
  // Long enough for the newcomer's listing and several chances to choose again; at distance 3 it
  // would win over the one at 9 if the guard looked anew.
  w.Seconds(2);
  EXPECT_EQ(guard->nearbyEnemies.size(), 2u);
  EXPECT_EQ(guard->Target(), far);
  (void)near;
}

TEST(Guard, WithNoQualifyingEnemyItHoldsFireUntilANewcomerEnters) {
  GuardWorld w(Options{0.5f, 10});
  Guard* guard = w.AddGuard("guard", {0, 0, 0});
  w.Frames(1);
  Enemy* target = w.AddEnemy("target", {0, 0, 6}, 1);
  ASSERT_TRUE(w.Until([&] { return target->isDying; }, 3)) << "shot dead";
  w.Frames(1);
  EXPECT_EQ(guard->Target(), nullptr);
  EXPECT_TRUE(guard->nearbyEnemies.empty()) << "its death took it off the list";
  // Three intervals of 0.5 s, so the wait after the fatal shot is over and CanShoot() would be
  // false only if another shot had begun lately.
  w.Seconds(1.5);
  EXPECT_TRUE(guard->CanShoot()) << "no shot begun since";
  EXPECT_EQ(guard->Target(), nullptr);
  Enemy* newcomer = w.AddEnemy("newcomer", {2, 0, 7});
  ASSERT_TRUE(w.Until([&] { return !guard->nearbyEnemies.empty(); }, 0.5));
  // The newcomer is listed by its entry; the choice itself follows in the guard's next update.
  w.Frames(1);
  EXPECT_EQ(guard->Target(), newcomer);
}

TEST(Guard, FiresOnceEveryIntervalEachShotReleasedByTheShootClip) {
  GuardWorld w(Options{1.5f, 10});
  Guard* guard = w.AddGuard("guard", {0, 0, 0});
  w.Frames(1);
  Enemy* enemy = w.AddEnemy("enemy", {0, 0, 6});
  ASSERT_TRUE(w.Until([&] { return !guard->CanShoot(); }, 1));
  const double triggered = w.Now();
  // Read after the trigger, so the drop awaited below is the bullet leaving. A bullet released
  // together with the trigger would already be missing from this count.
  const std::size_t idle = w.pool->IdleCount();
  ASSERT_TRUE(w.Until([&] { return w.pool->IdleCount() < idle; }, 1));
  const double released = w.Now() - triggered;
  EXPECT_GT(released, 0.5 * kFrame) << "the bullet leaves at the clip's firing moment, not with the trigger";
  EXPECT_LT(released, 0.35);
  // A fresh pool hands out its first made bullet first, so this is the one just fired.
  Bullet* first = w.pool->Made(0);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(glm::distance(first->GetTransform().Position(), guard->shootMuzzleEffect->GetTransform().Position()), 0,
              0.3f) << "fired from the muzzle";

  std::vector<double> hits;
  int health = enemy->health;
  // If the first hit lands d seconds into this window, the fifth comes about d + 6.0 and the sixth
  // about d + 7.5, which is past 7.6 as soon as d exceeds 0.1. Changing the interval or the
  // distance means working this out again.
  const double end = w.Now() + 7.6;
  while (w.Now() < end) {
    w.Frames(1);
    if (enemy->health < health) hits.push_back(w.Now());
    health = enemy->health;
  }
  ASSERT_EQ(hits.size(), 5u);
  for (std::size_t i = 1; i < hits.size(); ++i) {
    // A shot may come late by the rounding to whole frames but not early; the 1e-6 just absorbs
    // floating-point error.
    EXPECT_GE(hits[i] - hits[i - 1], 1.5 - 1e-6) << "gap " << i;
    EXPECT_LE(hits[i] - hits[i - 1], 1.5 + 2 * kFrame + 1e-6) << "gap " << i;
  }
}

TEST(Guard, ThatTakesAFatalBlowDiesOnceAndShowsItsDeath) {
  GuardWorld w(kOneShot);
  Guard* guard = w.AddGuard("guard", {0, 0, 0}, 10, 1);
  w.Frames(1);
  ASSERT_EQ(w.level->guards.size(), 1u);
  // The return value tells whether the guard is dying: a blow of 0 leaves it at health 1, and the
  // 5 that follows kills it.
  EXPECT_FALSE(guard->TakeDamage(0));
  EXPECT_TRUE(guard->TakeDamage(5));
  EXPECT_TRUE(guard->IsDying());
  EXPECT_TRUE(w.level->guards.empty());
  EXPECT_FALSE(guard->Enabled());
  EXPECT_FALSE(guard->GetSceneObject().GetComponent<engine::Collider>()->Enabled());
  EXPECT_TRUE(guard->TakeDamage(5));
  // The first blow already brought health to 1 - 5 = -4. The second returns true but takes nothing
  // more off.
  EXPECT_EQ(guard->health, -4) << "later blows see it dying";
  EXPECT_FALSE(guard->deathEffect->ActiveSelf());
  w.Seconds(0.25);
  EXPECT_FALSE(guard->deathEffect->ActiveSelf());
  w.Seconds(0.1);
  EXPECT_TRUE(guard->deathEffect->ActiveSelf());
  EXPECT_EQ(guard->GetSceneObject().GetComponent<engine::Animator>()->CurrentStateName(), "die");
  // After its fall it sinks from view rather than lying on the wall, its sensor off.
  const glm::vec3 stood = guard->GetTransform().Position();
  // This wait stops just short of the sinking, so the position must be unchanged; the next one
  // covers the last 0.1 s, the whole sink and a small margin.
  w.Seconds(Guard::kSinkAfter - 0.1);
  EXPECT_EQ(guard->GetTransform().Position(), stood);
  w.Seconds(0.1 + Guard::kSinkDuration + 0.02);
  EXPECT_NEAR(guard->GetTransform().Position().y, stood.y - Guard::kSinkDepth, 1e-3f);
  EXPECT_EQ(guard->GetTransform().LocalScale(), glm::vec3(0));
  for (const engine::Collider* collider : guard->GetSceneObject().GetComponentsInChildren<engine::Collider>(true))
    EXPECT_FALSE(collider->Enabled()) << collider->GetSceneObject().Name();
}

TEST(Guard, ListsEnemiesByEntryAndForgetsThemByDeathOrTheLevelsEnd) {
  GuardWorld w(kOneShot);
  Guard* guard = w.AddGuard("guard", {0, 0, 0});
  w.Frames(1);
  Enemy* twice = w.AddEnemy("twice", {0, 0, 6});
  Enemy* other = w.AddEnemy("other", {3, 0, 6});
  w.Seconds(0.1);
  twice->GetTransform().SetPosition({0, 0, 40});
  // The pauses let the physics step see each position; moving out and back without one would not
  // count as leaving and entering again.
  w.Seconds(0.1);
  twice->GetTransform().SetPosition({0, 0, 6});
  w.Seconds(0.1);
  ASSERT_EQ(guard->nearbyEnemies.size(), 3u) << "entering twice lists it twice";
  // The event is raised by hand and the enemy itself stays alive. The list goes from twice, other,
  // twice to other, twice.
  w.level->onEnemyDied.Invoke(twice);
  ASSERT_EQ(guard->nearbyEnemies.size(), 2u);
  EXPECT_EQ(guard->nearbyEnemies[0].Get(), other);
  EXPECT_EQ(guard->nearbyEnemies[1].Get(), twice) << "only the first entry goes";
  // Whatever the target is at this point, it is compared with itself after the level ends, so the
  // check does not depend on which enemy was picked.
  Enemy* target = guard->Target();
  w.level->endGameEvent.Invoke(false);
  EXPECT_TRUE(guard->nearbyEnemies.empty());
  EXPECT_EQ(guard->Target(), target) << "the level's end leaves the target alone";
}
