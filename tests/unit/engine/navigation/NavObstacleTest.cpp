/*
 * Checks that obstacles cut holes into the navigation mesh, that agents walk round them, and that
 * the holes close again when an obstacle is switched off or moved. The walking tests run frames
 * until the agent arrives and watch its place after each one; the others probe the mesh with
 * SamplePosition. WallCrossing is the shared setup for a wall between start and goal. A moved or
 * new obstacle is given a frame before the mesh is probed, while switching one off is expected to
 * show at once.
 */
#include <cmath>

#include "NavTestWorld.h"

using namespace navtest;
using engine::Log;
using engine::NavAgent;
using engine::NavObstacle;

namespace {

// A wall across the straight line from start to goal.
struct WallCrossing {
  // The wall and agent below are plain pointers to components in this world's scene, so they are
  // good only as long as it lives.
  NavTestWorld w;
  NavObstacle* wall;
  NavAgent* agent;
  const glm::vec3 start{0, 0, -10};
  const glm::vec3 goal{0, 0, 10};

  WallCrossing() {
    w.Ground();
    wall = w.Box({0, 0, 0}, {8, 2, 1});
    agent = w.Agent("Enemy", start);
    // One frame builds the mesh and carves the wall, so a test can set a destination straight
    // away.
    w.Frames(1);
  }

  bool Arrived() const { return Flat(At(agent), goal) < 0.3f; }
  // These are the wall's own half sizes, 8 / 2 and 1 / 2, without the agent's radius: it is the
  // agent's centre that must stay out.
  bool InsideWall() const { return std::abs(At(agent).x) < 4 && std::abs(At(agent).z) < 0.5f; }
};

// Adds up the stretches between the path's corners. The -1 for no path is less than any real
// length, so a comparison with a minimum fails on it too.
float PathLength(engine::NavigationWorld& world, glm::vec3 from, glm::vec3 to) {
  std::vector<glm::vec3> corners;
  if (!world.FindPath(from, to, corners)) return -1;
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

}  // namespace

// Round the corners without a step back or a stop on the way: corners kept from an earlier
// step would turn it back once it walked past one.
TEST(NavObstacle, AgentWalksRoundABoxAndArrives) {
  WallCrossing c;
  ASSERT_TRUE(c.wall->IsCarved());
  ASSERT_TRUE(c.agent->SetDestination(c.goal));
  bool touchedWall = false;
  glm::vec3 last = At(c.agent), lastMove(0);
  int turnedBack = 0, stood = 0;
  const int frames = c.w.FramesUntil([&] { return c.Arrived(); }, 20 * 60, [&] {
    touchedWall |= c.InsideWall();
    const glm::vec3 move = At(c.agent) - last;
    // A zero last move gives no direction to compare with, so the first frame and the frame after
    // a stop are skipped.
    if (lastMove != glm::vec3(0)) {
      turnedBack += glm::dot(move, lastMove) < 0;
      // Standing still counts only more than 1 unit from the goal, since coming to rest there is
      // no fault.
      stood += move == glm::vec3(0) && Flat(At(c.agent), c.goal) > 1.0f;
    }
    last = At(c.agent);
    lastMove = move;
  });
  EXPECT_GT(frames, 0) << "never arrived; ended at x=" << At(c.agent).x << " z=" << At(c.agent).z;
  EXPECT_FALSE(touchedWall);
  EXPECT_EQ(turnedBack, 0);
  EXPECT_EQ(stood, 0);
  // The straight way is 20 long. Past the wall's corners at x = 4 it is about 10.3 + 1 + 10.3 =
  // 21.6, and the agent's radius adds a little more.
  EXPECT_GT(PathLength(c.w.World(), c.start, c.goal), 21.0f) << "the path bends round the wall";
}

TEST(NavObstacle, SwitchedOffItStopsBlockingAndTheAgentWalksStraightThrough) {
  const std::vector<std::pair<const char*, std::function<void(NavObstacle*)>>> ways = {
      {"component disabled", [](NavObstacle* o) { o->SetEnabled(false); }},
      {"carving off", [](NavObstacle* o) { o->SetCarving(false); }},
      {"object deactivated", [](NavObstacle* o) { o->GetSceneObject().SetActive(false); }},
  };
  // Frames for the whole way round with the wall left standing, the measure for the three runs
  // below.
  int framesRound = 0;
  {
    WallCrossing c;
    c.agent->SetDestination(c.goal);
    framesRound = c.w.FramesUntil([&] { return c.Arrived(); }, 20 * 60);
  }
  for (const auto& [name, switchOff] : ways) {
    SCOPED_TRACE(name);
    WallCrossing c;
    ASSERT_TRUE(c.agent->SetDestination(c.goal));
    c.w.Frames(30);  // already walking round when the wall opens
    switchOff(c.wall);
    EXPECT_FALSE(c.wall->IsCarved());
    // No frame has run since the switch, so the path must already be as long as the straight
    // distance.
    EXPECT_NEAR(PathLength(c.w.World(), At(c.agent), c.goal), Flat(At(c.agent), c.goal), 0.3f);
    bool crossedWallLine = false;
    const int frames =
        c.w.FramesUntil([&] { return c.Arrived(); }, 20 * 60, [&] { crossedWallLine |= c.InsideWall(); });
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames + 30, framesRound) << "straight through is quicker than round";
    EXPECT_TRUE(crossedWallLine) << "the agent walked where the wall stood";
  }
}

TEST(NavObstacle, BoxCarvedAcrossTheWayOfAWalkingAgentIsWalkedRound) {
  NavTestWorld w;
  w.Ground();
  NavAgent* agent = w.Agent("Enemy", {0, 0, -10});
  w.Frames(1);
  ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
  w.Frames(30);
  ASSERT_LT(std::abs(At(agent).x), 0.1f) << "walking straight before the box comes";
  // The destination is not set again, so the agent has to leave its old straight path by itself.
  w.Box({0, 0, 0}, {8, 2, 1});
  bool crossedBox = false;
  const int frames = w.FramesUntil([&] { return Flat(At(agent), {0, 0, 10}) < 0.3f; }, 20 * 60, [&] {
    crossedBox |= std::abs(At(agent).x) < 4 && std::abs(At(agent).z) < 0.5f;
  });
  EXPECT_GT(frames, 0);
  EXPECT_FALSE(crossedBox);
}

TEST(NavObstacle, OpeningIsSeenByADestinationSetInTheSameFrame) {
  NavTestWorld w;
  w.Ground();
  NavObstacle* gate = w.Box({0, 0, 0}, {40, 2, 2});  // spans the whole field: the far side is cut off
  NavAgent* agent = w.Agent("Enemy", {0, 0, 10});
  w.Frames(1);
  EXPECT_FALSE(agent->SetDestination({0, 0, -15}));
  EXPECT_EQ(Log::Count("no complete path"), 1u);
  gate->SetCarving(false);
  EXPECT_TRUE(agent->SetDestination({0, 0, -15})) << "no frame has passed since the gate opened";
  EXPECT_GT(w.FramesUntil([&] { return Flat(At(agent), {0, 0, -15}) < 0.3f; }, 20 * 60), 0);
}

TEST(NavObstacle, CarvingFollowsTheObjectsPlacementAndTurn) {
  NavTestWorld w;
  w.Ground();
  NavObstacle* wall = w.Box({5, 0, 5}, {10, 2, 1});
  wall->GetTransform().SetEulerAngles({0, 30, 0});
  w.Frames(1);
  glm::vec3 p(0);
  // 4 units along the wall's turned length is inside it; 4 units along the unturned x is not.
  const glm::vec3 along(4 * std::sin(glm::radians(120.0f)), 0, 4 * std::cos(glm::radians(120.0f)));
  const glm::vec3 tight(0.1f, 1, 0.1f);
  EXPECT_FALSE(w.World().SamplePosition(glm::vec3(5, 0, 5) + along, tight, p));
  // This point is 4 * sin(30) = 2 from the turned wall's middle line, and so 1.5 clear of its
  // face.
  EXPECT_TRUE(w.World().SamplePosition({9, 0, 5}, tight, p));

  wall->GetTransform().SetPosition({-10, 0, -20});
  w.Frames(1);
  EXPECT_TRUE(w.World().SamplePosition({5, 0, 5}, tight, p)) << "the old place is open again";
  EXPECT_FALSE(w.World().SamplePosition({-10, 0, -20}, tight, p));
}

TEST(NavObstacle, LongBoxIsCarvedAlongItsWholeLength) {
  NavTestWorld w;
  w.Ground();
  w.Box({2, 0, 0}, {1, 2, 56});  // crosses every row of tiles
  w.Frames(1);
  glm::vec3 p(0);
  for (float z = -27; z <= 27; z += 3) {
    SCOPED_TRACE(z);
    EXPECT_FALSE(w.World().SamplePosition({2, 0, z}, {0.3f, 1, 0.3f}, p));
    // Ground beside the box must still be there, or the misses at x = 2 would prove nothing.
    EXPECT_TRUE(w.World().SamplePosition({5, 0, z}, {0.3f, 1, 0.3f}, p));
  }
}

TEST(NavObstacle, CarvesEverySceneAnewAndHonoursItsCapacity) {
  NavTestWorld w;
  engine::NavigationWorld::Settings settings;
  // Room for two, so the box added last is the one left out, both at the first build and after the
  // explicit one.
  settings.maxObstacles = 2;
  w.World().SetSettings(settings);
  w.Ground();
  w.Box({-10, 0, 0}, {1, 2, 1});
  w.Box({0, 0, 0}, {1, 2, 1});
  NavObstacle* third = w.Box({10, 0, 0}, {1, 2, 1});
  w.Frames(1);
  EXPECT_FALSE(third->IsCarved());
  EXPECT_EQ(Log::Count("holds no more than 2 obstacle pieces"), 1u);
  ASSERT_TRUE(w.World().Build());
  EXPECT_FALSE(third->IsCarved());
  glm::vec3 p(0);
  EXPECT_FALSE(w.World().SamplePosition({0, 0, 0}, {0.1f, 1, 0.1f}, p)) << "a rebuild carves the obstacles again";
}
