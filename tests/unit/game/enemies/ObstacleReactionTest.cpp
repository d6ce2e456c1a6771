// Enemies meeting the game's sandbag and razor-wire segments (built as the scene builds them)
// on the small battlefield: held where they touch, leaping when immune, untouched as the boss,
// queueing behind a held one, and starting a new life free of the last one's line.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "scenes/DataNode.h"
#include "scenes/DragPlacementBuilder.h"
#include "tests/support/EnemyWorld.h"

using namespace enemytest;

namespace {

constexpr float kLineZ = 20;

// A line of segments across the road at z = 20, live as a placed one is, under the holder of
// standing segments.
std::vector<engine::SceneObject*> Line(EnemyWorld& w, bool razorWire, float fromX = -6, float toX = 6) {
  const std::optional<DataNode> data = DataNode::Parse("{}", "test.json");
  engine::Scene& scene = *w.engine->Scenes().ActiveScene();
  engine::SceneObject* standing = scene.Find("EndGenerateItemsParent");
  if (!standing) standing = scene.CreateObject("EndGenerateItemsParent");
  engine::SceneObject* made = BuildObstacleTemplate(scene, *data, razorWire);
  made->SetActive(false);
  std::vector<engine::SceneObject*> line;
  for (float x = fromX; x <= toX + 1e-3f; x += 1.1f) {
    engine::SceneObject* segment = engine::Instantiate(*made, &standing->transform);
    segment->transform.SetPosition({x, 0, kLineZ});
    segment->transform.SetEulerAngles({0, 90, 0});
    segment->GetComponent<engine::Collider>()->SetEnabled(true);
    line.push_back(segment);
  }
  return line;
}

TEST(ObstacleReaction, WhoIsHeldAndWhoLeaps) {
  struct Case {
    const char* what;
    bool razorWire;
    bool immuneToSandbag, immuneToRazorWire, boss;
    bool held, leaps;
  };
  const std::vector<Case> cases{
      {"a basic enemy at sandbags", false, false, false, false, true, false},
      {"a basic enemy at razor wire", true, false, false, false, true, false},
      {"immune to sandbags, at sandbags", false, true, false, false, false, true},
      {"immune to sandbags, at razor wire", true, true, false, false, true, false},
      {"immune to razor wire, at razor wire", true, false, true, false, false, true},
      {"the boss", false, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    EnemyWorld w({.boss = c.boss});
    Line(w, c.razorWire);
    Enemy* e = c.boss ? (w.spawner->SpawnBoss(), w.level->enemyList.back().Get()) : w.Spawn({0, 0, 26});
    ASSERT_NE(e, nullptr) << c.what;
    if (c.boss) e->GetTransform().SetPosition({0, 0, 26});
    e->isImmuneToSandbag = c.immuneToSandbag;
    e->isImmuneToRazorWire = c.immuneToRazorWire;
    bool leapt = false;
    w.Until([&] {
      leapt = leapt || e->IsLeaping();
      return e->IsHeld() || e->GetTransform().Position().z < kLineZ - 3;
    }, 8);
    EXPECT_EQ(e->IsHeld(), c.held) << c.what;
    EXPECT_EQ(leapt, c.leaps) << c.what;
    if (c.held) {
      const glm::vec3 at = e->GetTransform().Position();
      EXPECT_GT(at.z, kLineZ) << c.what << " stands in front of the line";
      w.Seconds(1);
      EXPECT_NEAR(glm::distance(e->GetTransform().Position(), at), 0, 1e-3) << c.what;
    }
  }
}

TEST(ObstacleReaction, AnEnemyAlreadyPastTheLineIsNotHeldByItsBackside) {
  EnemyWorld w;
  std::vector<engine::SceneObject*> line = Line(w, false);
  Enemy* e = w.Spawn({0, 0, kLineZ - 0.3f});  // its body already overlaps the line from beyond
  w.Frames(20);
  EXPECT_FALSE(e->IsHeld());
  EXPECT_LT(e->GetTransform().Position().z, kLineZ - 0.5f);
}

TEST(ObstacleReaction, TheNextEnemyQueuesBehindAHeldOneAndAllWalkOnWhenTheLineGoes) {
  EnemyWorld w;
  std::vector<engine::SceneObject*> line = Line(w, false);
  Enemy* front = w.Spawn({0, 0, 24});
  ASSERT_TRUE(w.Until([&] { return front->IsHeld(); }, 4));
  Enemy* next = w.Spawn({0.2f, 0, 27});
  float slowest = 100;
  bool looked = false;
  ASSERT_TRUE(w.Until([&] {
    slowest = std::min(slowest, next->navMeshAgent->Speed());
    looked = looked || next->queueSensor->Enabled();
    return next->IsHeld();
  }, 4));
  EXPECT_TRUE(next->InObstacleEffectArea());
  EXPECT_TRUE(looked) << "its queue sensor was on while it walked in the effect area";
  EXPECT_FALSE(next->queueSensor->Enabled()) << "and off once it stands";
  EXPECT_GT(next->GetTransform().Position().z, kLineZ) << "on the enemies' side";
  EXPECT_LE(slowest, next->smoothStopSpeed) << "it crept up at the queueing pace";
  for (engine::SceneObject* segment : line) segment->SetActive(false);
  w.Frames(3);
  EXPECT_FALSE(front->IsHeld());
  EXPECT_FALSE(next->IsHeld());
  EXPECT_FALSE(next->InObstacleEffectArea());
  EXPECT_TRUE(w.Until([&] { return next->GetTransform().Position().z < kLineZ - 2; }, 6));
}

TEST(ObstacleReaction, ASecondLifeCarriesNothingOfTheLineItDiedAt) {
  EnemyWorld w({.poolCapacity = 1});
  std::vector<engine::SceneObject*> line = Line(w, false);
  Enemy* e = w.Spawn({0, 0, 24});
  ASSERT_TRUE(w.Until([&] { return e->IsHeld(); }, 4));
  ASSERT_TRUE(e->InObstacleEffectArea());
  e->GetShot(e->health);  // shot while it pushes at the line
  ASSERT_TRUE(w.Until([&] { return !e->GetSceneObject().ActiveSelf(); }, 3));
  for (engine::SceneObject* segment : line) segment->SetActive(false);

  ASSERT_EQ(w.Spawn({0, 0, 30}), e) << "the pool gives the same copy back";
  w.Frames(2);
  EXPECT_FALSE(e->IsHeld());
  EXPECT_FALSE(e->InObstacleEffectArea());
  EXPECT_FALSE(e->queueSensor->Enabled());
  EXPECT_TRUE(w.Until([&] { return e->GetTransform().Position().z < kLineZ; }, 6)) << "it walks the whole way";
}

}  // namespace

namespace {

// Frozen at the line, its body collider gives way to the shatter body and the segment reports it
// gone: the enemy stays where it froze until it thaws.
TEST(ObstacleReaction, AnEnemyFrozenAtTheLineStaysThereUntilItThaws) {
  EnemyWorld w;
  std::vector<engine::SceneObject*> line = Line(w, false);
  Enemy* e = w.Spawn({0, 0, 24});
  ASSERT_TRUE(w.Until([&] { return e->IsHeld(); }, 4));
  e->OnActivateFreeze();
  const glm::vec3 at = e->GetTransform().Position();
  w.Seconds(2);
  ASSERT_TRUE(e->IsFrozen());
  EXPECT_NEAR(glm::distance(e->GetTransform().Position(), at), 0, 0.1) << "no more than the stop itself";
}

}  // namespace
