#include "Probe.h"

using namespace coretest;

namespace {
struct Marker : engine::Component {};
}  // namespace

TEST(SceneManager, LoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  std::vector<std::string> j;  // outlives the world
  TestWorld w;
  int builds = 0;
  w.engine.Scenes().Register(1, "Game", [&](engine::Scene& s) {
    ++builds;
    s.CreateObject("level")->AddComponent<Marker>();
  });
  auto* keeper = w.Make("keeper");
  keeper->AddComponent<Probe>(j, "k");
  w.engine.Scenes().MarkPersistent(*keeper);
  engine::Ref<engine::SceneObject> temp(w.Make("temp"));
  w.engine.Scenes().LoadScene(1);
  EXPECT_TRUE(temp) << "nothing changes before the frame ends";
  w.Frames(1);
  EXPECT_FALSE(temp);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(w.engine.Scenes().ActiveScene()->BuildIndex(), 1);
  EXPECT_NE(w.engine.FindObject("keeper"), nullptr);
  EXPECT_NE(w.engine.FindObject("level"), nullptr);
  w.engine.Scenes().LoadScene(1);
  w.Frames(1);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(w.engine.FindComponents<Marker>().size(), 1u);
  EXPECT_EQ(std::count(j.begin(), j.end(), "k.OnDestroy"), 0);
}

// A pause (time scale 0) left by the old scene does not freeze the new one; a scene that pauses
// while it is built keeps its pause.
TEST(SceneManager, ALoadStartsAtFullSpeedUnlessTheNewScenePauses) {
  TestWorld w;
  bool pauseOnBuild = false;
  w.engine.Scenes().Register(1, "Game", [&](engine::Scene&) {
    if (pauseOnBuild) engine::Time::SetTimeScale(0);
  });
  for (const float left : {0.0f, 0.25f, 3.0f}) {
    engine::Time::SetTimeScale(left);
    w.engine.Scenes().LoadScene(1);
    w.Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "left at " << left;
  }
  pauseOnBuild = true;
  w.engine.Scenes().LoadScene(1);
  w.Frames(1);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  engine::Time::SetTimeScale(1);
}

TEST(SceneManager, UnknownBuildIndexIsRefusedWithALogLine) {
  TestWorld w;
  EXPECT_FALSE(w.engine.Scenes().LoadScene(7));
  EXPECT_EQ(engine::Log::Count("no scene with build index 7"), 1u);
}

TEST(SceneManager, ComponentsAreFoundInCreationOrder) {
  TestWorld w;
  auto* a = w.Make("a")->AddComponent<Marker>();
  auto* b = w.Make("b")->AddComponent<Marker>();
  auto* hidden = w.Make("c");
  hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  auto found = w.engine.FindComponents<Marker>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], a);
  EXPECT_EQ(found[1], b);
  EXPECT_EQ(w.engine.FindComponents<Marker>(true).size(), 3u);
  EXPECT_EQ(a->TypeName(), "Marker");
}

// Objects leave the scene's list wherever they stand, over frames in which the list's gaps are
// closed and frames in which they are left; the rest keep their creation order, a removed name
// is no longer found, and every removed object is freed.
TEST(Scene, ObjectsRemovedAnywhereLeaveTheRestInCreationOrder) {
  TestWorld w;
  std::vector<engine::SceneObject*> made;
  for (int i = 0; i < 12; ++i) made.push_back(w.Make("o" + std::to_string(i)));
  w.Make("child", &made[5]->transform);
  const std::uint32_t live = engine::Object::LiveCount();
  for (const std::vector<int>& frame : {std::vector{5}, std::vector{0, 11}, std::vector{3, 4, 6, 8}, std::vector{1}}) {
    for (int i : frame) engine::Destroy(made[i]);
    w.Frames(1);
  }
  std::vector<std::string> left;
  for (const auto& o : w.Scene().Objects()) left.push_back(o->Name());
  EXPECT_EQ(left, (std::vector<std::string>{"o2", "o7", "o9", "o10"}));
  EXPECT_EQ(w.Scene().Find("o8"), nullptr);
  EXPECT_EQ(w.Scene().Find("child"), nullptr);
  EXPECT_EQ(engine::Object::LiveCount(), live - 9);
  engine::Destroy(w.Scene().Find("o9"));
  w.Frames(1);
  EXPECT_EQ(w.Scene().Find("o9"), nullptr);
  EXPECT_EQ(w.Scene().Find("o10")->Name(), "o10");
  engine::SceneObject* last = w.Make("last");
  EXPECT_EQ(w.Scene().Objects().back().get(), last);
}

// The first of a name in creation order, whatever the order of renames; objects marked for
// destruction are passed over at once.
TEST(Scene, FindGivesTheFirstLivingObjectOfANameThroughRenamesAndRemovals) {
  TestWorld w;
  engine::SceneObject* first = w.Make("a");
  w.Make("b");
  engine::SceneObject* second = w.Make("a");
  engine::SceneObject* third = w.Make("a");
  EXPECT_EQ(w.Scene().Find("a"), first);
  first->SetName("c");
  EXPECT_EQ(w.Scene().Find("a"), second);
  EXPECT_EQ(w.Scene().Find("c"), first);
  engine::Destroy(second);
  EXPECT_EQ(w.Scene().Find("a"), third);
  for (int i = 0; i < 20; ++i) engine::Destroy(w.Make("filler"));
  w.Frames(1);  // enough gone for the list to close its gaps
  first->SetName("a");
  EXPECT_EQ(w.Scene().Find("a"), first);
  EXPECT_EQ(w.Scene().Find("c"), nullptr);
  EXPECT_EQ(w.Scene().Find("filler"), nullptr);
  EXPECT_EQ(w.Scene().Find("b")->Name(), "b");
}
