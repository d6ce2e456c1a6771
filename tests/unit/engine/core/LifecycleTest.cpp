#include "Probe.h"

using namespace coretest;
using engine::Ref;
using engine::SceneObject;
using Journal = std::vector<std::string>;

TEST(Lifecycle, CallsArriveInOrderAcrossAComponentsLife) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  SceneObject* o = w.Make("a");
  Probe* p = o->AddComponent<Probe>(j, "a");
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  w.Frames(1);
  EXPECT_EQ(j.back(), "a.Start");
  EXPECT_EQ(p->updates, 1);
  o->SetActive(false);
  w.Frames(2);
  EXPECT_EQ(p->updates, 1) << "an inactive object gets no frame steps";
  o->SetActive(true);
  engine::Destroy(o);
  w.Frames(1);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenFirstActivated) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  SceneObject* parent = w.Make("parent");
  parent->SetActive(false);
  SceneObject* child = w.Make("child", &parent->transform);
  child->AddComponent<Probe>(j, "c");
  w.Frames(1);
  EXPECT_TRUE(j.empty());
  parent->SetActive(true);
  w.Frames(1);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.Start"}));
}

TEST(Lifecycle, BatchWakesObjectsAfterTheyAreSetUp) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  w.engine.BeginBatch();
  SceneObject* a = w.Make("a");
  a->AddComponent<Probe>(j, "a");
  SceneObject* b = w.Make("b");
  b->AddComponent<Probe>(j, "b");
  EXPECT_TRUE(j.empty()) << "nothing wakes inside a batch";
  b->SetActive(false);
  w.engine.EndBatch();
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
}

TEST(Lifecycle, DestroyedObjectLivesUntilTheFrameEndsThenItsRefsAreEmpty) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  SceneObject* victim = w.Make("victim");
  Probe* vp = victim->AddComponent<Probe>(j, "v");
  Ref<SceneObject> objectRef(victim);
  Ref<Probe> componentRef(vp);
  SceneObject* killer = w.Make("killer");
  Probe* kp = killer->AddComponent<Probe>(j, "k");
  bool aliveAfterDestroy = false;
  kp->onUpdate = [&] {
    if (!objectRef) return;
    engine::Destroy(objectRef.Get());
    aliveAfterDestroy = static_cast<bool>(objectRef) && static_cast<bool>(componentRef);
  };
  w.Frames(1);
  EXPECT_TRUE(aliveAfterDestroy);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(j.back(), "v.OnDestroy");
}

TEST(Lifecycle, ChildrenAreDestroyedWithTheirParent) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  SceneObject* parent = w.Make("p");
  SceneObject* child = w.Make("c", &parent->transform);
  child->AddComponent<Probe>(j, "c");
  Ref<SceneObject> childRef(child);
  engine::Destroy(parent);
  w.Frames(1);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(j.back(), "c.OnDestroy");
  EXPECT_EQ(w.Scene().Objects().size(), 0u);
}

TEST(Lifecycle, ComponentsAddedDuringAFrameStartNextFrame) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  SceneObject* spawner = w.Make("spawner");
  Probe* sp = spawner->AddComponent<Probe>(j, "s");
  Probe* spawned = nullptr;
  sp->onUpdate = [&] {
    if (!spawned) spawned = w.Make("new")->AddComponent<Probe>(j, "n");
  };
  w.Frames(1);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->updates, 0) << "no frame step before its Start";
  w.Frames(1);
  EXPECT_EQ(spawned->updates, 1);
}

TEST(Lifecycle, AFramesInputFindsItsNewComponentsStarted) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  w.Make("a")->AddComponent<Probe>(j, "a");
  Probe* madeByInput = nullptr;
  std::string lastBeforeInput;
  w.engine.AddHook(engine::Stage::Input, [&](float) {
    if (madeByInput) return;
    lastBeforeInput = j.back();
    madeByInput = w.Make("b")->AddComponent<Probe>(j, "b");
  });
  w.Frames(1);
  EXPECT_EQ(lastBeforeInput, "a.Start") << "a tap in a scene's first frame reaches a started component";
  ASSERT_NE(madeByInput, nullptr);
  EXPECT_EQ(j.back(), "b.Start") << "what the input brings to life starts in the same frame";
  EXPECT_EQ(madeByInput->updates, 1);
}

namespace {
struct Single : engine::Component {
  static inline Single* instance = nullptr;
  int enables = 0;
  void Awake() override {
    if (instance) {
      engine::Destroy(this);
      return;
    }
    instance = this;
  }
  void OnEnable() override { ++enables; }
};
}  // namespace

TEST(Lifecycle, SecondCopyDestroyingItselfInAwakeNeverEnables) {
  TestWorld w;
  Single::instance = nullptr;
  Single* first = w.Make("first")->AddComponent<Single>();
  Single* second = w.Make("second")->AddComponent<Single>();
  w.Frames(1);
  EXPECT_EQ(first->enables, 1);
  EXPECT_EQ(w.engine.FindComponents<Single>().size(), 1u);
  (void)second;
  Single::instance = nullptr;
}

TEST(Lifecycle, PhysicsStepsFollowScaledTime) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  Probe* p = w.Make("p")->AddComponent<Probe>(j, "p");
  w.Frames(60);
  EXPECT_EQ(p->fixedUpdates, 50);
  engine::Time::SetTimeScale(0);
  w.Frames(60);
  EXPECT_EQ(p->fixedUpdates, 50);
  EXPECT_EQ(p->updates, 120) << "frame steps still run at time scale 0";
}

namespace {
struct LateOnly : engine::Component {
  int lates = 0;
  void LateUpdate() override { ++lates; }
};
// Found empty for LateOnly, the frame step is not empty for this class made from it.
struct LateAndFrame : LateOnly {
  int frames = 0;
  void Update() override { ++frames; }
};
}  // namespace

TEST(Lifecycle, StepsAComponentDoesNotOverrideAreDroppedButTheOthersKeepComing) {
  TestWorld w;
  auto* late = w.Make("late")->AddComponent<LateOnly>();
  w.Frames(3);
  auto* later = w.Make("later")->AddComponent<LateOnly>();  // joins after the step lists were built
  w.Frames(3);
  EXPECT_EQ(late->lates, 6);
  EXPECT_EQ(later->lates, 3);
  late->GetSceneObject().SetActive(false);
  w.Frames(2);
  late->GetSceneObject().SetActive(true);
  w.Frames(2);
  EXPECT_EQ(late->lates, 8);
  // Made while off, before and after the class's empty steps were found: once on, each gets
  // what its own class does.
  engine::SceneObject* spares = w.Make("spares");
  spares->SetActive(false);
  auto* both = spares->AddComponent<LateAndFrame>();
  auto* spare = spares->AddComponent<LateOnly>();
  w.Frames(2);
  spares->SetActive(true);
  w.Frames(3);
  EXPECT_EQ(both->frames, 3);
  EXPECT_EQ(both->lates, 3);
  EXPECT_EQ(spare->lates, 3);
}
