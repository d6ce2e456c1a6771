#include <fmt/format.h>

#include "PhysicsFixture.h"

using namespace physicstest;
using engine::BoxCollider;
using engine::Collider;
using engine::SceneObject;

namespace {

// How many journal lines equal `line`.
int Count(const Journal& j, const std::string& line) { return static_cast<int>(std::count(j.begin(), j.end(), line)); }

}  // namespace

// A static volume (a ditch) finds movers through a tree of its own; the crossing must read the
// same, there and back.
TEST(Trigger, ColliderMovingThroughAVolumeEntersStaysAndLeaves) {
  for (const bool staticVolume : {false, true}) {
    SCOPED_TRACE(staticVolume ? "static volume" : "volume");
    Journal j;
    PhysicsWorldFixture w;
    w.Box("volume", {0, 0, 0}, {2, 2, 2}, true, &j)->SetStatic(staticVolume);
    BoxCollider* mover = w.Box("mover", {-3, 0, 0}, {1, 1, 1}, false, &j);
    std::vector<Journal> perStep;
    for (int i = 0; i < 16; ++i) {
      j.clear();
      w.Step();
      perStep.push_back(j);
      mover->GetTransform().Translate({i < 8 ? 1.0f : -1.0f, 0, 0});  // x = -3 .. 5 .. -2; touching while |x| < 1.5
    }
    const Journal none;
    const Journal enter{"volume enter mover", "mover enter volume"};
    const Journal stay{"volume stay mover", "mover stay volume"};
    const Journal exit{"volume exit mover", "mover exit volume"};
    EXPECT_EQ(perStep, (std::vector<Journal>{none, none, enter, stay, stay, exit, none, none, none, none, none, none,
                                             enter, stay, stay, exit}));
    EXPECT_EQ(w.World().OverlapCount(), 0u);
  }
}

TEST(Trigger, PairsWithoutATriggerNeverReportButTwoTriggersDo) {
  Journal j;
  PhysicsWorldFixture w;
  w.Box("wallA", {0, 0, 0}, {2, 2, 2}, false, &j);
  w.Box("wallB", {0.5f, 0, 0}, {2, 2, 2}, false, &j);
  w.Step(2);
  EXPECT_TRUE(j.empty());
  w.Box("zoneA", {10, 0, 0}, {2, 2, 2}, true, &j);
  w.Box("zoneB", {10.5f, 0, 0}, {2, 2, 2}, true, &j);
  w.Step();
  EXPECT_EQ(j, (Journal{"zoneA enter zoneB", "zoneB enter zoneA"}));
}

// The inside collider stops taking part in one of four ways; its leave must come exactly once.
TEST(Trigger, LeaveIsReportedOnceWhenTheInsideColliderStopsTakingPart) {
  struct Case {
    const char* name;
    std::function<void(BoxCollider&)> act;
    bool moverHearsItsOwnLeave;  // its other components are still live at that step
  };
  const std::vector<Case> cases = {
      {"disabled", [](BoxCollider& c) { c.SetEnabled(false); }, true},
      {"object deactivated", [](BoxCollider& c) { c.GetSceneObject().SetActive(false); }, false},
      {"object destroyed", [](BoxCollider& c) { engine::Destroy(&c.GetSceneObject()); }, true},
      {"collider destroyed", [](BoxCollider& c) { engine::Destroy(&c); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal j;
    PhysicsWorldFixture w;
    w.Box("volume", {0, 0, 0}, {4, 4, 4}, true, &j);
    BoxCollider* mover = w.Box("mover", {0, 0, 0}, {1, 1, 1}, false, &j);
    w.Step(2);
    j.clear();
    c.act(*mover);
    w.Step(3);
    EXPECT_EQ(Count(j, "volume exit mover"), 1);
    EXPECT_EQ(Count(j, "mover exit volume"), c.moverHearsItsOwnLeave ? 1 : 0);
    EXPECT_EQ(Count(j, "volume stay mover"), 0) << "no stay after the collider stopped taking part";
    EXPECT_EQ(w.World().OverlapCount(), 0u);
  }
}

TEST(Trigger, DisabledColliderEntersAgainWhenEnabledInside) {
  Journal j;
  PhysicsWorldFixture w;
  w.Box("volume", {0, 0, 0}, {4, 4, 4}, true, &j);
  BoxCollider* mover = w.Box("mover", {0, 0, 0}, {1, 1, 1}, false);
  w.Step();
  mover->GetSceneObject().SetActive(false);
  w.Step();
  mover->GetSceneObject().SetActive(true);
  w.Step();
  EXPECT_EQ(j, (Journal{"volume enter mover", "volume exit mover", "volume enter mover"}));
}

TEST(Trigger, DestroyedInsideReportsItsLeaveAtTheEndOfThatFrame) {
  Journal j;
  PhysicsWorldFixture w;
  w.Box("volume", {0, 0, 0}, {4, 4, 4}, true, &j);
  BoxCollider* mover = w.Box("mover", {0, 0, 0}, {1, 1, 1}, false, &j);
  w.Step();
  j.clear();
  // Destroyed in a frame that holds no physics step: the leave cannot wait for the next step.
  engine::Destroy(&mover->GetSceneObject());
  w.engine.Frame(0.001f);
  EXPECT_EQ(j, (Journal{"volume exit mover"}));
  EXPECT_EQ(w.World().ColliderCount(), 1u);
}

TEST(Trigger, ResizedVolumeEntersWhenItGrowsAndLeavesWhenItShrinksOrTurnsSolid) {
  Journal j;
  PhysicsWorldFixture w;
  BoxCollider* ditch = w.Box("ditch", {0, 0, 0}, {0.5f, 1, 0.5f}, true, &j);
  w.Box("enemy", {0.9f, 0, 0}, {0.6f, 1, 0.6f}, false, &j);  // reaches down to x = 0.6
  w.Step();
  EXPECT_TRUE(j.empty());
  ditch->SetSize({1.5f, 1, 1.5f});
  w.Step();
  ditch->SetSize({0.5f, 1, 0.5f});
  w.Step();
  ditch->SetSize({2, 1, 2});
  w.Step();
  ditch->SetTrigger(false);  // the ditch turns solid with the enemy still in it
  w.Step();
  EXPECT_EQ(j, (Journal{"ditch enter enemy", "enemy enter ditch", "ditch exit enemy", "enemy exit ditch",
                        "ditch enter enemy", "enemy enter ditch", "ditch exit enemy", "enemy exit ditch"}));
}

TEST(Trigger, WorldScaleAndParentMovesReachTheShape) {
  Journal j;
  PhysicsWorldFixture w;
  w.Box("volume", {0, 0, 0}, {1, 1, 1}, true, &j);
  SceneObject* holder = w.Make("holder", {5, 0, 0});
  SceneObject* child = w.Make("child", {0, 0, 0}, &holder->transform);
  child->transform.SetLocalPosition({0, 0, 0});
  child->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
  w.Step();
  holder->transform.SetPosition({1.5f, 0, 0});  // the child's ball now starts at x = 1.25
  w.Step();
  EXPECT_TRUE(j.empty());
  holder->transform.SetLocalScale({5, 1, 1});  // the largest axis scales a ball: radius 1.25
  w.Step();
  EXPECT_EQ(j, (Journal{"volume enter child"}));
}

TEST(Trigger, CapsuleReachFollowsItsAxis) {
  Journal j;
  PhysicsWorldFixture w;
  w.Box("volume", {2, 0, 0}, {1, 1, 1}, true, &j);  // its face is at x = 1.5
  SceneObject* o = w.Make("capsule", {0, 0, 0});
  auto* capsule = o->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(3.4f);  // along y: reaches x = 0.3; along x: reaches x = 1.7
  w.Step();
  EXPECT_TRUE(j.empty());
  capsule->SetDirection(engine::CapsuleCollider::Axis::X);
  w.Step();
  EXPECT_EQ(j, (Journal{"volume enter capsule"}));
}

TEST(Trigger, OnlyActiveEnabledComponentsHear) {
  Journal j;
  PhysicsWorldFixture w;
  BoxCollider* volume = w.Box("volume", {0, 0, 0}, {2, 2, 2}, true, &j);
  auto* second = volume->GetSceneObject().AddComponent<TriggerProbe>(j);
  second->SetEnabled(false);
  w.Box("mover", {0, 0, 0}, {1, 1, 1}, false);
  w.Step();
  EXPECT_EQ(j, (Journal{"volume enter mover"})) << "the disabled second probe must not hear";
}

TEST(Trigger, DispatchOrderFollowsCreationIdsWithLeavesFirst) {
  Journal j;
  PhysicsWorldFixture w;
  // Created in this order: ids rise from a to d. Every pair with a trigger overlaps.
  BoxCollider* a = w.Box("a", {0, 0, 0}, {1, 1, 1}, false, &j);
  w.Box("b", {0.2f, 0, 0}, {1, 1, 1}, true, &j);
  BoxCollider* c = w.Box("c", {0.4f, 0, 0}, {1, 1, 1}, false, &j);
  w.Box("d", {0.1f, 0, 0}, {1, 1, 1}, true, &j);
  w.Step();
  EXPECT_EQ(j, (Journal{"a enter b", "b enter a", "a enter d", "d enter a", "b enter c", "c enter b", "b enter d",
                        "d enter b", "c enter d", "d enter c"}));
  j.clear();
  a->GetTransform().SetPosition({-10, 0, 0});
  c->SetEnabled(false);
  w.Step();
  EXPECT_EQ(j, (Journal{"a exit b", "b exit a", "a exit d", "d exit a", "b exit c", "c exit b", "c exit d",
                        "d exit c", "b stay d", "d stay b"}));
  j.clear();
  // c rejoins after d, yet the order still follows creation, not the order of joining.
  a->GetTransform().SetPosition({0, 0, 0});
  c->SetEnabled(true);
  w.Step();
  EXPECT_EQ(j, (Journal{"a enter b", "b enter a", "a enter d", "d enter a", "b enter c", "c enter b", "b stay d",
                        "d stay b", "c enter d", "d enter c"}));
}

TEST(Trigger, ANearMissIsNotATouch) {
  // Each shape's right end sits `gap` short of (or past) a trigger face at x = 1.
  struct Case {
    const char* shape;
    float gap;
    bool touches;
  };
  const Case cases[] = {{"box", 0.01f, false},    {"box", -0.01f, true},    {"ball", 0.01f, false},
                        {"ball", -0.01f, true},   {"capsule", 0.01f, false}, {"capsule", -0.01f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " gap " + std::to_string(c.gap));
    Journal j;
    PhysicsWorldFixture w;
    w.Box("volume", {0, 0, 0}, {2, 2, 2}, true, &j);
    SceneObject* o = w.Make("probe", {1.5f + c.gap, 0, 0});
    if (std::string(c.shape) == "box") o->AddComponent<BoxCollider>();
    if (std::string(c.shape) == "ball") o->AddComponent<engine::SphereCollider>();
    if (std::string(c.shape) == "capsule") o->AddComponent<engine::CapsuleCollider>();
    w.Step(2);
    EXPECT_EQ(Count(j, "volume enter probe"), c.touches ? 1 : 0);
  }
}

TEST(Trigger, SameSceneBuiltTwiceGivesTheSameJournal) {
  auto run = [] {
    Journal j;
    PhysicsWorldFixture w;
    std::vector<BoxCollider*> movers;
    for (int i = 0; i < 6; ++i) w.Box(fmt::format("zone{}", i), {i * 1.5f, 0, 0}, {1, 1, 1}, true, &j);
    for (int i = 0; i < 6; ++i) movers.push_back(w.Box(fmt::format("m{}", i), {-2, 0, i * 0.1f}, {0.8f, 1, 0.8f}, false, &j));
    for (int step = 0; step < 12; ++step) {
      for (std::size_t m = 0; m < movers.size(); ++m) movers[m]->GetTransform().Translate({0.3f + 0.1f * m, 0, 0});
      w.Step();
    }
    return j;
  };
  const Journal first = run();
  EXPECT_GT(first.size(), 50u);
  EXPECT_EQ(first, run());
}

TEST(Trigger, CallbackMayDestroyTheOtherObject) {
  Journal j;
  PhysicsWorldFixture w;
  BoxCollider* ditch = w.Box("ditch", {0, 0, 0}, {2, 2, 2}, true, &j);
  w.Box("enemy", {0, 0, 0}, {1, 1, 1}, false, &j);
  w.Box("bystander", {0.2f, 0, 0}, {1, 1, 1}, false, &j);
  ditch->GetSceneObject().GetComponent<TriggerProbe>()->onEnter = [](Collider& other) {
    if (other.GetSceneObject().Name() == "enemy") engine::Destroy(&other.GetSceneObject());
  };
  w.Step();
  w.Step();
  EXPECT_EQ(j, (Journal{"ditch enter enemy", "enemy enter ditch", "ditch enter bystander", "bystander enter ditch",
                        "ditch exit enemy", "ditch stay bystander", "bystander stay ditch"}));
  EXPECT_EQ(w.Scene().Find("enemy"), nullptr);
}

TEST(Trigger, CallbackMayDeactivateMoveAndResizeDuringTheDispatch) {
  Journal j;
  PhysicsWorldFixture w;
  BoxCollider* ditch = w.Box("ditch", {0, 0, 0}, {2, 2, 2}, true, &j);
  BoxCollider* first = w.Box("first", {0, 0, 0}, {1, 1, 1}, false, &j);
  BoxCollider* second = w.Box("second", {0.3f, 0, 0}, {1, 1, 1}, false, &j);
  // The first enemy in closes the ditch: it turns solid and shrinks; the enemy is pooled and
  // the second one is carried off. Events of this step are already collected and still come.
  ditch->GetSceneObject().GetComponent<TriggerProbe>()->onEnter = [&](Collider& other) {
    if (&other != first) return;
    ditch->SetTrigger(false);
    ditch->SetSize({0.1f, 0.1f, 0.1f});
    other.GetSceneObject().SetActive(false);
    second->GetTransform().SetPosition({20, 0, 0});
  };
  w.Step(3);
  EXPECT_EQ(j, (Journal{"ditch enter first", "ditch enter second", "second enter ditch", "ditch exit first",
                        "ditch exit second", "second exit ditch"}));
  EXPECT_FALSE(first->GetSceneObject().ActiveSelf());
  EXPECT_EQ(w.World().OverlapCount(), 0u);
}

TEST(Trigger, SceneUnloadSendsNothingToObjectsThatGoWithIt) {
  Journal j;
  {
    PhysicsWorldFixture w;
    w.Box("volume", {0, 0, 0}, {2, 2, 2}, true, &j);
    w.Box("mover", {0, 0, 0}, {1, 1, 1}, false, &j);
    w.Step();
    j.clear();
    w.engine.Scenes().Register(1, "Next", [](engine::Scene&) {});
    w.engine.Scenes().LoadSceneNow(1);
    EXPECT_EQ(w.World().ColliderCount(), 0u);
  }
  EXPECT_TRUE(j.empty());
}

TEST(Trigger, TimeScaleZeroPausesTheCallbacks) {
  Journal j;
  PhysicsWorldFixture w;
  w.Box("volume", {0, 0, 0}, {2, 2, 2}, true, &j);
  w.Box("mover", {0, 0, 0}, {1, 1, 1}, false);
  w.Step();
  engine::Time::SetTimeScale(0);
  w.Step(5);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(j, (Journal{"volume enter mover"}));
}

// Still pairs keep their last answer untested; each way a pair can change must still be seen.
TEST(Trigger, StillPairsStayUntilOneOfThemChangesInAnyWay) {
  Journal j;
  PhysicsWorldFixture w;
  BoxCollider* zone = w.Box("zone", {0, 0, 0}, {2, 2, 2}, true, &j);
  BoxCollider* post = w.Box("post", {1, 0, 0}, {1, 1, 1}, false, &j);
  BoxCollider* wallA = w.Box("wallA", {10, 0, 0}, {2, 2, 2}, false, &j);
  w.Box("wallB", {10.5f, 0, 0}, {2, 2, 2}, false, &j);
  auto stepped = [&] {
    j.clear();
    w.Step();
    return j;
  };
  EXPECT_EQ(stepped(), (Journal{"zone enter post", "post enter zone"}));
  EXPECT_EQ(stepped(), (Journal{"zone stay post", "post stay zone"}));
  EXPECT_EQ(stepped(), (Journal{"zone stay post", "post stay zone"}));
  post->GetTransform().SetPosition({5, 0, 0});
  (void)w.World().Raycast({{0, 10, 0}, {0, -1, 0}}, 100, engine::Layers::DefaultRaycastLayers());  // syncs the move
  EXPECT_EQ(stepped(), (Journal{"zone exit post", "post exit zone"}));
  post->GetTransform().SetPosition({1, 0, 0});
  EXPECT_EQ(stepped(), (Journal{"zone enter post", "post enter zone"}));
  zone->SetSize({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(stepped(), (Journal{"zone exit post", "post exit zone"}));
  wallA->SetTrigger(true);  // two still plain boxes never tested before
  EXPECT_EQ(stepped(), (Journal{"wallA enter wallB", "wallB enter wallA"}));
  wallA->SetEnabled(false);
  wallA->SetEnabled(true);  // off and on between two steps: nothing happened
  EXPECT_EQ(stepped(), (Journal{"wallA stay wallB", "wallB stay wallA"}));
}

// Pairs that cannot matter are never reported; a change of table, layer or flag is seen at
// the next step even by pairs that stood still all along.
TEST(Trigger, IgnoredLayersAndStaticPairsNeverReport) {
  Journal j;
  PhysicsWorldFixture w;
  BoxCollider* sensor = w.Box("sensor", {0, 0, 0}, {2, 2, 2}, true, &j);
  BoxCollider* ground = w.Box("ground", {1, 0, 0}, {2, 2, 2}, false, &j);
  sensor->GetSceneObject().SetLayer(engine::Layers::IgnoreRaycast);
  ground->GetSceneObject().SetLayer(engine::Layers::Ground);
  auto stepped = [&] {
    j.clear();
    w.Step();
    return j;
  };
  EXPECT_EQ(stepped(), (Journal{"sensor enter ground", "ground enter sensor"}));
  w.World().IgnoreLayerCollision(engine::Layers::Ground, engine::Layers::IgnoreRaycast);
  EXPECT_TRUE(w.World().IgnoresLayerCollision(engine::Layers::IgnoreRaycast, engine::Layers::Ground));
  EXPECT_EQ(stepped(), (Journal{"sensor exit ground", "ground exit sensor"}));
  EXPECT_EQ(stepped(), Journal{});
  ground->GetSceneObject().SetLayer(engine::Layers::Default);  // still, but no longer kept apart
  EXPECT_EQ(stepped(), (Journal{"sensor enter ground", "ground enter sensor"}));
  ground->GetSceneObject().SetLayer(engine::Layers::Ground);
  EXPECT_EQ(stepped(), (Journal{"sensor exit ground", "ground exit sensor"}));
  w.World().IgnoreLayerCollision(engine::Layers::IgnoreRaycast, engine::Layers::Ground, false);
  EXPECT_EQ(stepped(), (Journal{"sensor enter ground", "ground enter sensor"}));

  // Static against static: dropped, and back once either stops being static; a moving
  // collider still meets a static one.
  sensor->SetStatic(true);
  EXPECT_EQ(stepped(), (Journal{"sensor stay ground", "ground stay sensor"}));
  ground->SetStatic(true);
  EXPECT_EQ(stepped(), (Journal{"sensor exit ground", "ground exit sensor"}));
  w.Box("walker", {-1, 0, 0}, {1, 1, 1}, false, &j);
  EXPECT_EQ(stepped(), (Journal{"sensor enter walker", "walker enter sensor"}));
  ground->SetStatic(false);
  EXPECT_EQ(stepped(), (Journal{"sensor enter ground", "ground enter sensor", "sensor stay walker",
                                "walker stay sensor"}));
}

TEST(Trigger, LayerTableRefusesLayersOutOfRange) {
  PhysicsWorldFixture w;
  engine::Log::Clear();
  w.World().IgnoreLayerCollision(-1, 3);
  w.World().IgnoreLayerCollision(2, engine::LayerMask::kLayerCount);
  EXPECT_FALSE(w.World().IgnoresLayerCollision(-1, 3));
  EXPECT_FALSE(w.World().IgnoresLayerCollision(2, engine::LayerMask::kLayerCount));
  EXPECT_EQ(engine::Log::Count("IgnoreLayerCollision: layers"), 2u);
}

// Triggers on a layer that meets only a layer of fewer triggers do not ask the broadphase; the
// pairs are still found, once each, and a plain collider joining that layer is met again.
TEST(Trigger, TriggersMetOnlyByFewerTriggersAreStillFoundOnce) {
  Journal j;
  PhysicsWorldFixture w;
  w.World().IgnoreLayerCollision(engine::Layers::Wound, engine::Layers::Wound);
  for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer)
    if (layer != engine::Layers::Bullet && layer != engine::Layers::Wound)
      w.World().IgnoreLayerCollision(engine::Layers::Wound, layer);
  std::vector<BoxCollider*> wounds;
  for (int i = 0; i < 3; ++i) {
    wounds.push_back(w.Box(fmt::format("wound{}", i), {0.5f * static_cast<float>(i), 0, 0}, {2, 2, 2}, true, &j));
    wounds.back()->GetSceneObject().SetLayer(engine::Layers::Wound);
  }
  BoxCollider* bullet = w.Box("bullet", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, true, &j);
  bullet->GetSceneObject().SetLayer(engine::Layers::Bullet);
  auto stepped = [&] {
    j.clear();
    w.Step();
    std::sort(j.begin(), j.end());
    return j;
  };
  EXPECT_EQ(stepped(), (Journal{"bullet enter wound0", "bullet enter wound1", "bullet enter wound2",
                                "wound0 enter bullet", "wound1 enter bullet", "wound2 enter bullet"}));
  bullet->GetTransform().SetPosition({-1.2f, 0, 0});
  EXPECT_EQ(stepped(), (Journal{"bullet exit wound1", "bullet exit wound2", "bullet stay wound0", "wound0 stay bullet",
                                "wound1 exit bullet", "wound2 exit bullet"}));
  // A plain body on the bullets' layer: the wounds must look for it themselves.
  BoxCollider* shell = w.Box("shell", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, false, &j);
  shell->GetSceneObject().SetLayer(engine::Layers::Bullet);
  EXPECT_EQ(stepped(), (Journal{"bullet stay wound0", "shell enter wound0", "shell enter wound1", "shell enter wound2",
                                "wound0 enter shell", "wound0 stay bullet", "wound1 enter shell", "wound2 enter shell"}));
  // One already in the world that moves onto that layer is met as well.
  shell->SetEnabled(false);
  EXPECT_EQ(stepped(), (Journal{"bullet stay wound0", "shell exit wound0", "shell exit wound1", "shell exit wound2",
                                "wound0 exit shell", "wound0 stay bullet", "wound1 exit shell", "wound2 exit shell"}));
  BoxCollider* casing = w.Box("casing", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, false, &j);
  EXPECT_EQ(stepped(), (Journal{"bullet stay wound0", "wound0 stay bullet"}));
  casing->GetSceneObject().SetLayer(engine::Layers::Bullet);
  EXPECT_EQ(stepped(), (Journal{"bullet stay wound0", "casing enter wound0", "casing enter wound1", "casing enter wound2",
                                "wound0 enter casing", "wound0 stay bullet", "wound1 enter casing", "wound2 enter casing"}));
}
