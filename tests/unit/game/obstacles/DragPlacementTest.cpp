// Drawing sandbags and razor wire: the digging world with the game's drag placement built into
// it (templates, carrier, holders and floor, from empty scene data), a finger that goes down on
// the play area and moves across the floor at z = 10.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "game/obstacles/DragableItemsControl.h"
#include "game/obstacles/ObstacleControl.h"
#include "game/obstacles/SandBag.h"
#include "scenes/DataNode.h"
#include "scenes/DragPlacementBuilder.h"
#include "tests/unit/game/obstacles/DiggingWorld.h"

namespace diggingtest {
namespace {

constexpr float kLineZ = 10;

struct DrawingWorld : DiggingWorld {
  DragableItemsControl* drag = nullptr;

  explicit DrawingWorld(float startEnergy) : DiggingWorld({.energy = startEnergy, .ditches = {}}) {
    const std::optional<DataNode> data = DataNode::Parse("{}", "test.json");
    BuildDragPlacement(*engine->Scenes().ActiveScene(), *data, *obstacles);
    Frames(1);
    drag = obstacles->dragEvent.Get();
  }

  static glm::vec3 At(float x) { return {x, 0, kLineZ}; }
  // One point of a stroke, held for two frames so that a physics step sees it.
  void DragTo(float x) {
    MoveTo(At(x));
    Frames(1);
  }
  std::vector<engine::Transform*> Line() const { return drag->newParent->transform.Children(); }
  std::vector<engine::Transform*> Standing() const { return drag->garbageParent->transform.Children(); }
};

float Yaw(const engine::Transform& t) {
  float yaw = std::fmod(t.EulerAngles().y, 360.0f);
  return yaw < 0 ? yaw + 360 : yaw;
}

// How far a yaw is from lying along `expected`: a segment turned half round lies the same way.
float OffLine(float yaw, float expected) {
  const float off = std::fmod(std::abs(yaw - expected), 180.0f);
  return std::min(off, 180 - off);
}

// The strokes of one line: a press at the first x, then each following x in turn.
TEST(DragPlacement, ALineIsSpacedByTheTemplateLengthAndChargesThreeASegment) {
  struct Case {
    const char* what;
    float energy;
    std::vector<float> stroke;
    std::vector<float> expectedX;
    float energyLeft;
  };
  std::vector<float> slow;
  for (float x = 0; x < 3.9f; x += 0.3f) slow.push_back(x);
  const std::vector<Case> cases{
      {"3.5 lengths placed slowly", 50, slow, {0, 1.2f, 2.4f, 3.6f}, 38},
      {"a press that never moves", 50, {0, 0, 0, 0}, {0}, 47},
      {"a fast stroke: one segment a step, where the finger is", 50, {0, 5, 10}, {0, 5, 10}, 41},
      {"energy 2.5 places one and is clamped at 0", 2.5f, slow, {0}, 0},
      {"energy 2 places nothing", 2, slow, {}, 2},
      {"energy 4: the second waits for more than 2", 4, slow, {0}, 1},
  };
  for (const Case& c : cases) {
    DrawingWorld world(c.energy);
    world.obstacles->OnClick_ActivateSandBag();
    world.PressAt(DrawingWorld::At(c.stroke.front()));
    world.Frames(1);
    for (std::size_t i = 1; i < c.stroke.size(); ++i) world.DragTo(c.stroke[i]);
    const std::vector<engine::Transform*> line = world.Line();
    ASSERT_EQ(line.size(), c.expectedX.size()) << c.what;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // The floor's top lies a hair under the ground.
      EXPECT_NEAR(line[i]->Position().x, c.expectedX[i], 0.02) << c.what << ", segment " << i;
      EXPECT_NEAR(line[i]->Position().z, kLineZ, 0.02) << c.what;
    }
    EXPECT_NEAR(world.energy->energy, c.energyLeft, 1e-4) << c.what;
    world.Release();
    world.Frames(2);
    EXPECT_EQ(world.EventCount("SandBag"), static_cast<int>(c.expectedX.size())) << c.what;
    // Out of energy, the line waits under the finger's holder until energy is above 2 again.
    const bool armed = c.energyLeft > DragableItemsControl::kArmedAbove;
    EXPECT_EQ(world.Line().size(), armed ? 0 : c.expectedX.size()) << c.what;
    world.energy->ChangeEnergy(10);
    world.Frames(1);
    EXPECT_TRUE(world.Line().empty()) << c.what;
    EXPECT_EQ(world.Standing().size(), c.expectedX.size()) << c.what;
  }
}

// Every segment lies along the line, turned the same way whichever way the line was drawn; a
// line of one keeps the first segment's quarter turn.
TEST(DragPlacement, SegmentsFaceAlongTheLineAndALoneOneKeepsItsQuarterTurn) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> stroke;
    std::size_t segments;
    float yaw;
  };
  const std::vector<Case> cases{
      {"a lone segment", {{0, 0, kLineZ}}, 1, 90},
      {"left to right", {{-3, 0, kLineZ}, {-1.5f, 0, kLineZ}, {0, 0, kLineZ}, {1.5f, 0, kLineZ}}, 4, 90},
      {"right to left", {{3, 0, kLineZ}, {1.5f, 0, kLineZ}, {0, 0, kLineZ}, {-1.5f, 0, kLineZ}}, 4, 90},
      {"towards the enemies", {{0, 0, 6}, {0, 0, 7.5f}, {0, 0, 9}}, 3, 0},
      {"towards the castle", {{0, 0, 9}, {0, 0, 7.5f}, {0, 0, 6}}, 3, 0},
  };
  for (const Case& c : cases) {
    DrawingWorld world(50);
    world.obstacles->OnClick_ActivateRazorWire();
    world.PressAt(c.stroke.front());
    world.Frames(1);
    for (std::size_t i = 1; i < c.stroke.size(); ++i) {
      world.MoveTo(c.stroke[i]);
      world.Frames(1);
    }
    world.Release();
    world.Frames(2);
    const std::vector<engine::Transform*> standing = world.Standing();
    ASSERT_EQ(standing.size(), c.segments) << c.what;
    for (const engine::Transform* segment : standing) {
      EXPECT_LE(Yaw(*segment), 180.01f) << c.what;
      EXPECT_LT(OffLine(Yaw(*segment), c.yaw), 0.01f) << c.what;
    }
    EXPECT_EQ(world.EventCount("RazorWire"), static_cast<int>(c.segments)) << c.what;
  }
}

TEST(DragPlacement, ASegmentDropsInHoldsTenSecondsThenCrumblesAndIsPutAway) {
  DrawingWorld world(50);
  world.obstacles->OnClick_ActivateSandBag();
  world.PressAt(DrawingWorld::At(0));
  world.Frames(1);
  world.Release();
  world.Frames(1);
  ASSERT_EQ(world.Standing().size(), 1u);
  engine::SceneObject& segment = world.Standing().front()->GetSceneObject();
  engine::Transform& piece = *segment.transform.Child(1);
  EXPECT_GT(piece.LocalPosition().y, 1);  // still dropping in
  EXPECT_TRUE(segment.GetComponent<engine::Collider>()->Enabled());
  world.Seconds(1);
  EXPECT_NEAR(piece.LocalScale().x, 1, 1e-4);
  EXPECT_LT(piece.LocalPosition().y, 0.5f);
  world.Seconds(8.9);
  EXPECT_FALSE(segment.transform.Child(0)->GetSceneObject().ActiveSelf());
  world.Seconds(0.2);
  EXPECT_TRUE(segment.transform.Child(0)->GetSceneObject().ActiveSelf());  // the dust cloud covers it
  EXPECT_TRUE(segment.ActiveSelf());
  world.Seconds(1);
  EXPECT_FALSE(segment.ActiveSelf());
  EXPECT_EQ(world.Standing().size(), 1u);
  world.Seconds(1);
  EXPECT_TRUE(world.Standing().empty());
  EXPECT_EQ(segment.transform.Parent(), &world.drag->deadParent->transform);
}

TEST(DragPlacement, APressOnAHudButtonDrawsNothingAndSwitchingKeepsStandingSegments) {
  DrawingWorld world(50);
  world.obstacles->OnClick_ActivateSandBag();
  world.PressAt(DrawingWorld::At(0));
  world.DragTo(2);
  world.Release();
  world.Frames(2);
  ASSERT_EQ(world.Standing().size(), 2u);
  const glm::vec3 first = world.Standing().front()->Position();
  // A press on the razor-wire button, over the floor: the HUD takes it, the floor sees nothing.
  world.Button(2).AddComponent<engine::ui::Image>();
  world.PressScreen({60 + 110 * 2, 60});
  world.Frames(3);
  world.Release();
  world.obstacles->OnClick_ActivateRazorWire();
  world.Frames(3);
  EXPECT_EQ(world.Standing().size(), 2u);
  EXPECT_NEAR(glm::distance(world.Standing().front()->Position(), first), 0, 1e-5);
  EXPECT_FLOAT_EQ(world.energy->energy, 44);
}

// A template must have the removal effect, four pieces and an ObstacleControl, and be built as a
// template; one that is not is named once and never placed or charged.
TEST(DragPlacement, ABrokenTemplateIsReportedOnceAndNothingIsPlaced) {
  struct Case {
    const char* what;
    void (*breakIt)(engine::SceneObject&);
    const char* message;
  };
  const std::vector<Case> cases{
      {"pieces missing",
       [](engine::SceneObject& t) {
         while (t.transform.ChildCount() > 3) t.transform.Child(t.transform.ChildCount() - 1)->SetParent(nullptr);
       },
       "has 3 children, not a removal effect and 4 pieces"},
      {"no ObstacleControl", [](engine::SceneObject& t) { engine::Destroy(t.GetComponent<ObstacleControl>()); },
       "has no ObstacleControl"},
      {"not built as a template", [](engine::SceneObject& t) { engine::Destroy(t.GetComponent<engine::Prefab>()); },
       "cannot be copied"},
  };
  for (const Case& c : cases) {
    DrawingWorld world(50);
    c.breakIt(*world.obstacles->sandBag);
    world.Frames(1);
    for (int attempt = 0; attempt < 2; ++attempt) {
      world.obstacles->OnClick_ActivateSandBag();
      world.PressAt(DrawingWorld::At(0));
      world.DragTo(3);
      world.Release();
      world.Frames(2);
    }
    EXPECT_TRUE(world.Standing().empty()) << c.what;
    EXPECT_FLOAT_EQ(world.energy->energy, 50) << c.what;
    EXPECT_EQ(engine::Log::Count("the obstacle template \"sandBag\" " + std::string(c.message)), 1u) << c.what;
    // The other template still draws.
    world.obstacles->OnClick_ActivateRazorWire();
    world.PressAt(DrawingWorld::At(0));
    world.Release();
    world.Frames(2);
    EXPECT_EQ(world.Standing().size(), 1u) << c.what;
  }
}

}  // namespace
}  // namespace diggingtest

namespace diggingtest {
namespace {

// Scene data that cannot make a segment is named with its file and path, and the default used.
TEST(DragPlacement, BadTuningIsReportedWhereItIsAndTheDefaultsStand) {
  DrawingWorld world(50);
  const std::optional<DataNode> data = DataNode::Parse(
      R"({"razorWire": {"dist": -1, "trigger": {"size": [0, 1, 1]}, "effectArea": {"size": "wide"}}})", "game.json");
  engine::SceneObject* made =
      BuildObstacleTemplate(*world.engine->Scenes().ActiveScene(), (*data)["razorWire"], true);
  EXPECT_FLOAT_EQ(made->GetComponent<ObstacleControl>()->dist, 1.15f);
  EXPECT_EQ(engine::Log::Count("game.json: /razorWire/dist: the spacing of a line must be above 0"), 1u);
  EXPECT_EQ(engine::Log::Count("game.json: /razorWire/trigger/size: every side must be above 0"), 1u);
  const auto* trigger = made->GetComponent<engine::BoxCollider>();
  EXPECT_FLOAT_EQ(trigger->Size().x, 0.8f);
  EXPECT_EQ(DragableItemsControl::TemplateProblem(*made), "");
}

}  // namespace
}  // namespace diggingtest
