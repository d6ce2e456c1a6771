/*
 * Checks when scene loads take effect, what survives them and how components are looked up. Each
 * test drives a fresh TestWorld, stepping frames by hand where a load has to complete.
 */
#include "TestWorld.h"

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
  // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
  // bare pointer would dangle.
  engine::Ref<engine::SceneObject> temp(w.Make("temp"));
  w.engine.Scenes().LoadScene(1);
  EXPECT_TRUE(temp) << "nothing changes before the frame ends";
  w.Frames(1);
  EXPECT_FALSE(temp);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(w.engine.Scenes().ActiveScene()->BuildIndex(), 1);
  EXPECT_NE(w.engine.FindObject("keeper"), nullptr);
  EXPECT_NE(w.engine.FindObject("level"), nullptr);
  // Loading the active index again still rebuilds it: the builder runs a second time and the old
  // "level" goes, leaving one Marker.
  w.engine.Scenes().LoadScene(1);
  w.Frames(1);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(w.engine.FindComponents<Marker>().size(), 1u);
  EXPECT_EQ(std::count(j.begin(), j.end(), "k.OnDestroy"), 0);
}

TEST(SceneManager, UnknownBuildIndexIsRefusedWithALogLine) {
  TestWorld w;
  // The count of 1 below relies on TestWorld clearing the log when it is built.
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
  // Passing true includes components on inactive objects, which the plain search leaves out.
  EXPECT_EQ(w.engine.FindComponents<Marker>(true).size(), 3u);
  EXPECT_EQ(a->TypeName(), "Marker");
}
