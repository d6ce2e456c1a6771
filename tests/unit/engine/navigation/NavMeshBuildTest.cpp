/*
 * Checks when the navigation mesh is built, from which ground, and when a build is refused. Each
 * test puts ground into a NavTestWorld, runs frames so that the build takes place, then probes the
 * result with SamplePosition and FindPath or counts log lines. Settings have to be in place before
 * the first frame, since that is when the build is tried. The last tests cover a second scene and
 * an explicit Build under a walking agent.
 */
#include "NavTestWorld.h"

using namespace navtest;
using engine::Log;
using engine::NavigationWorld;

TEST(NavMesh, BuildsOnceWhenTheScenesFirstFrameBeginsAndLogsIt) {
  NavTestWorld w;
  w.Ground();
  EXPECT_FALSE(w.World().IsBuilt()) << "nothing is built before the first frame";
  w.Frames(3);
  ASSERT_TRUE(w.World().IsBuilt());
  EXPECT_GT(w.World().PolygonCount(), 0);
  EXPECT_EQ(Log::Count("Navigation mesh built in"), 1u);
  EXPECT_EQ(Log::Count("polygons"), 1u);

  // The mesh lies on the ground and keeps an agent's radius from the field's edges.
  glm::vec3 p(0);
  ASSERT_TRUE(w.World().SamplePosition({0, 0, 0}, {1, 1, 1}, p));
  EXPECT_NEAR(p.y, 0.0f, 0.02f);
  // The ground is 40 wide, so its edge is at x = 20. This sample starts 0.1 inside that edge,
  // where the mesh no longer reaches, and is pulled back to 20 minus the radius, give or take one
  // cell.
  ASSERT_TRUE(w.World().SamplePosition({19.9f, 0, 0}, {1, 1, 1}, p));
  const float radius = w.World().GetSettings().agentRadius;
  EXPECT_NEAR(p.x, 20.0f - radius, w.World().GetSettings().cellSize);
  EXPECT_FALSE(w.World().SamplePosition({25, 0, 0}, {1, 1, 1}, p));
}

TEST(NavMesh, AppliesTheSourcesWorldTransform) {
  NavTestWorld w;
  engine::NavMeshSource* ground = w.Ground({10, 0, 30}, {100, 2, 0});
  ground->GetTransform().SetEulerAngles({0, 90, 0});  // the long side now runs along x
  w.Frames(1);
  glm::vec3 p(0);
  // The side of 30 now covers x from 85 to 115, and z runs only from -5 to 5. So x = 112 is on the
  // ground, while z = 10, which the unturned box would cover, is off it.
  ASSERT_TRUE(w.World().SamplePosition({112, 2, 0}, {0.5f, 1, 0.5f}, p));
  EXPECT_NEAR(p.x, 112.0f, 0.01f);
  EXPECT_NEAR(p.y, 2.0f, 0.02f);
  EXPECT_FALSE(w.World().SamplePosition({100, 2, 10}, {0.5f, 1, 0.5f}, p));
}

TEST(NavMesh, TrianglesOfEitherWindingAreGroundAndBrokenOnesAreDropped) {
  NavTestWorld w;
  engine::SceneObject* o = w.Scene().CreateObject("Field");
  auto* source = o->AddComponent<engine::NavMeshSource>();
  // Two quads: the left one wound one way, the right one the other, plus two broken triangles.
  source->SetTriangles({{-10, 0, -10}, {0, 0, -10}, {0, 0, 10}, {-10, 0, 10}, {10, 0, -10}, {10, 0, 10}, {NAN, 0, 0}},
                       {0, 1, 2, 0, 2, 3, 1, 5, 4, 1, 2, 5, 0, 1, 9, 0, 1, 6, 4});
  // Nineteen indices make six triples and one left over. Index 9 is past the seven vertices and
  // index 6 is the NAN one, so four triangles remain. SetTriangles logs this itself, before a
  // frame runs.
  EXPECT_EQ(Log::Count("do not make whole triangles"), 1u);
  EXPECT_EQ(Log::Count("missing or non-finite vertex"), 1u) << "one line per source, not per triangle";
  EXPECT_EQ(source->TriangleCount(), 4u);
  w.Frames(1);
  glm::vec3 p(0);
  EXPECT_TRUE(w.World().SamplePosition({-5, 0, 0}, {0.5f, 1, 0.5f}, p));
  EXPECT_TRUE(w.World().SamplePosition({5, 0, 0}, {0.5f, 1, 0.5f}, p));
  std::vector<glm::vec3> corners;
  EXPECT_TRUE(w.World().FindPath({-8, 0, 0}, {8, 0, 0}, corners)) << "the two halves join into one field";
}

TEST(NavMesh, BadGroundLogsAndBuildsNothing) {
  NavTestWorld w;
  w.Ground({0, 0, 0});
  EXPECT_EQ(Log::Count("needs a positive width and depth"), 1u);
  engine::NavAgent* agent = w.Agent("Enemy", {0, 0, 0});
  w.Frames(2);
  EXPECT_FALSE(w.World().IsBuilt());
  EXPECT_EQ(Log::Count("Navigation mesh not built"), 1u) << "tried once, not every frame";
  EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
  EXPECT_FALSE(agent->IsOnNavMesh());
}

// A ground too wide for the tile indices (its tile count overflowed an int before) is refused
// with one line that gives its extent; a large one that fits still builds.
TEST(NavMesh, GroundWithTooManyTilesIsRefused) {
  // The area of the larger square, 3e38 times 3e38, is infinite as a float, so the refusal must
  // also hold where such a product overflows.
  for (const float side : {1e9f, 3e38f}) {
    SCOPED_TRACE(side);
    NavTestWorld w;
    w.Ground({side, 0, side});
    w.Frames(1);
    EXPECT_FALSE(w.World().IsBuilt());
    EXPECT_EQ(Log::Count("more than 4096 tiles"), 1u);
  }
  NavTestWorld w;
  w.Ground({400, 0, 400});
  w.Frames(1);
  EXPECT_TRUE(w.World().IsBuilt());
}

TEST(NavMesh, UnusableSettingsAreRefused) {
  struct Case {
    const char* name;
    void (*spoil)(NavigationWorld::Settings&);
  };
  const Case cases[] = {
      {"no cell size", [](NavigationWorld::Settings& s) { s.cellSize = 0; }},
      {"endless agent", [](NavigationWorld::Settings& s) { s.agentHeight = INFINITY; }},
      {"endless climb", [](NavigationWorld::Settings& s) { s.agentMaxClimb = INFINITY; }},
      {"endless radius", [](NavigationWorld::Settings& s) { s.agentRadius = INFINITY; }},
      {"tiny tiles", [](NavigationWorld::Settings& s) { s.tileSize = 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavTestWorld w;
    NavigationWorld::Settings settings;
    // One field is spoilt and the others keep their defaults, so a refusal can only come from the
    // field named in the trace.
    c.spoil(settings);
    w.World().SetSettings(settings);
    w.Ground();
    w.Frames(1);
    EXPECT_FALSE(w.World().IsBuilt());
    EXPECT_EQ(Log::Count("unusable settings"), 1u);
  }
}

TEST(NavMesh, RebuildsForEachLoadedSceneAndAgentsJoinTheNewOne) {
  NavTestWorld w;
  w.Ground();
  w.engine.Scenes().Register(1, "Elsewhere", [](engine::Scene& scene) {
    engine::SceneObject* ground = scene.CreateObject("Ground");
    ground->transform.SetPosition({200, 0, 0});
    ground->AddComponent<engine::NavMeshSource>()->SetBox({20, 0, 20});
    engine::SceneObject* enemy = scene.CreateObject("Enemy");
    enemy->transform.SetPosition({200, 0, 5});
    enemy->AddComponent<engine::NavAgent>();
  });
  w.Frames(1);
  w.engine.Scenes().LoadScene(1);
  w.Frames(2);
  EXPECT_EQ(Log::Count("Navigation mesh built in"), 2u);
  EXPECT_EQ(Log::Count("off the navigation mesh"), 0u) << "the new scene's agent never met the old mesh";
  glm::vec3 p(0);
  // The new ground covers x from 190 to 210, so a hit at the origin would mean that the old mesh
  // is still in use.
  EXPECT_FALSE(w.World().SamplePosition({0, 0, 0}, {1, 1, 1}, p));
  EXPECT_TRUE(w.World().SamplePosition({200, 0, 0}, {1, 1, 1}, p));
  EXPECT_EQ(w.World().CrowdAgentCount(), 1);
}

TEST(NavMesh, ExplicitBuildKeepsAgentsAndTheirDestinations) {
  NavTestWorld w;
  w.Ground();
  engine::NavAgent* agent = w.Agent("Enemy", {0, 0, -20});
  w.Frames(1);
  ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
  w.Frames(30);
  const glm::vec3 before = At(agent);
  // The agent is given no second destination: it must keep its place through the rebuild and then
  // finish the walk to the goal set before it.
  ASSERT_TRUE(w.World().Build());
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_LT(Flat(agent->NextPosition(), before), 0.01f);
  EXPECT_GT(w.FramesUntil([&] { return Flat(At(agent), {0, 0, 20}) < 0.3f; }, 20 * 60), 0);
}
