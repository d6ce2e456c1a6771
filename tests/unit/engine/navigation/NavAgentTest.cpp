/*
 * Runs navigation agents through whole engine frames and checks where they end up. An agent has
 * two positions, its object's transform and the simulation's NextPosition, and several tests are
 * about when one follows the other. Tests that give a destination first build the ground, create
 * the agents and run a frame. FramesUntil then steps the world up to a frame limit, and a positive
 * result means the condition was met; its optional callback gathers extremes that the end state
 * alone would not show.
 */
#include <cmath>

#include "NavTestWorld.h"

using namespace navtest;
using engine::Log;
using engine::NavAgent;

namespace {

// Moves its object along a hop from `from` to `to` during its frame step, as a jump tween would.
class Hop : public engine::Component {
 public:
  Hop(glm::vec3 from, glm::vec3 to, float seconds) : _from(from), _to(to), _seconds(seconds) {}
  void Update() override {
    // Also covers a duration of zero: such a hop is done at once and never reaches the division
    // below.
    if (_elapsed >= _seconds) return;
    // Clamped so that the last step lands exactly on _to instead of overshooting it.
    _elapsed = std::min(_seconds, _elapsed + engine::Time::DeltaTime());
    const float t = _elapsed / _seconds;
    // The added height is a parabola, zero at both ends and highest halfway: 4 * 1.5 * 0.5 * 0.5 =
    // 1.5 units.
    GetTransform().SetPosition(glm::mix(_from, _to, t) + glm::vec3(0, 4 * 1.5f * t * (1 - t), 0));
  }
  bool Done() const { return _elapsed >= _seconds; }

 private:
  glm::vec3 _from, _to;
  float _seconds;
  float _elapsed = 0;
};

}  // namespace

TEST(NavAgent, HeldByUpdatePositionOffAndAPinnedNextPositionItStays) {
  NavTestWorld w;
  w.Ground();
  NavAgent* agent = w.Agent("Enemy", {0, 0, -20});
  w.Frames(1);
  ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
  w.Frames(60);
  const glm::vec3 held = At(agent);
  // It began at z = -20, so more than two units in the first second shows that the hold below
  // stops a real walk.
  ASSERT_GT(held.z, -18.0f) << "walking before the hold";

  // The game's hold: hard stop, transform left alone, simulation pinned to where it stands.
  agent->SetAcceleration(100);
  agent->SetSpeed(0);
  agent->SetUpdatePosition(false);
  for (int i = 0; i < 120; ++i) {
    agent->SetNextPosition(held);
    w.Frames(1);
    // Compared exactly, since even a tiny correction written to the transform would break the
    // hold.
    ASSERT_EQ(At(agent), held) << "frame " << i;
  }
  EXPECT_LT(Flat(agent->NextPosition(), held), 0.01f);
  EXPECT_LT(glm::length(agent->Velocity()), 0.01f);

  // Position updating off alone: the transform stays while the simulation walks on.
  agent->SetSpeed(3.5f);
  w.Frames(60);
  EXPECT_EQ(At(agent), held);
  // The acceleration of 100 is still in force, so the agent is at 3.5 units/s almost at once and a
  // second covers well over 2 units.
  EXPECT_GT(agent->NextPosition().z, held.z + 2);

  // Switched back on, the transform joins the simulation and the walk goes on to the end.
  agent->SetUpdatePosition(true);
  w.Frames(1);
  EXPECT_LT(Flat(At(agent), agent->NextPosition()), 1e-4f);
  // Twenty seconds at 3.5 units/s would cover 70 units, against fewer than 40 left to walk.
  EXPECT_GT(w.FramesUntil([&] { return Flat(At(agent), {0, 0, 20}) < 0.3f; }, 20 * 60), 0);
}

TEST(NavAgent, NeverPushesAMoreImportantAgent) {
  // Two bodies placed overlapping: the crowd must part them, and priority says who moves.
  struct Case {
    int keeper, intruder;
    float keeperMoves;  // share of the parting the keeper takes
  };
  // The lower number is the more important agent. A keeper at 0 or 10 stays put against 50 or 99,
  // equal numbers share the parting, and a keeper at 50 gives way entirely to 0.
  for (const Case& c : {Case{0, 50, 0.0f}, Case{10, 99, 0.0f}, Case{50, 50, 0.5f}, Case{50, 0, 1.0f}}) {
    SCOPED_TRACE(::testing::Message() << "keeper " << c.keeper << ", intruder " << c.intruder);
    NavTestWorld w;
    w.Ground();
    NavAgent* keeper = w.Agent("Keeper", {0, 0, 0});
    NavAgent* intruder = w.Agent("Intruder", {0.4f, 0, 0});
    keeper->SetAvoidancePriority(c.keeper);
    intruder->SetAvoidancePriority(c.intruder);
    w.Frames(60);
    // Bodies of radius 0.5 touch at a centre distance of 1. Placed 0.4 apart they have 0.6 to make
    // up, so equal priorities move the keeper by about 0.3.
    const float parting = 1.0f - 0.4f;
    EXPECT_NEAR(Flat(At(keeper), {0, 0, 0}), c.keeperMoves * parting, 0.1f);
    EXPECT_GT(Flat(At(keeper), At(intruder)), 0.97f) << "parted to touching";
  }
}

TEST(NavAgent, WaitsBehindAMoreImportantAgentStandingInALane) {
  NavTestWorld w;
  w.Ground({2.2f, 0, 30});  // agents' centres keep within 0.6 of the middle: nobody passes one standing there
  NavAgent* standing = w.Agent("Standing", {0, 0, 0});
  NavAgent* walker = w.Agent("Walker", {0, 0, -8});
  NavAgent* follower = w.Agent("Follower", {0, 0, -10});
  standing->SetAvoidancePriority(0);
  w.Frames(1);
  ASSERT_TRUE(walker->SetDestination({0, 0, 10}));
  ASSERT_TRUE(follower->SetDestination({0, 0, 10}));
  // Starts above any distance possible in this lane, so the first sample replaces it.
  float drift = 0, closest = 100;
  // The condition is never true, so the full six seconds run, and the callback would catch a brief
  // push or overlap that is gone again by the end.
  w.FramesUntil([] { return false; }, 6 * 60,
                [&] {
                  drift = std::max(drift, Flat(At(standing), {0, 0, 0}));
                  closest = std::min({closest, Flat(At(walker), At(standing)), Flat(At(follower), At(standing))});
                });
  EXPECT_LT(drift, 0.01f);
  EXPECT_GT(closest, 0.97f) << "pressed against it, never into it";
  EXPECT_GT(Flat(At(walker), At(follower)), 0.97f);
  // The standing agent is at z = 0 and both walkers came from negative z, so a positive value
  // would mean that one got past.
  EXPECT_LT(std::max(At(walker).z, At(follower).z), 0.0f) << "both wait behind";
  EXPECT_LT(glm::length(walker->Velocity()), 0.05f) << "a blocked agent reports no speed";
}

TEST(NavAgent, LessImportantAgentSteersRoundAStandingOneAndArrives) {
  NavTestWorld w;
  w.Ground();
  NavAgent* standing = w.Agent("Standing", {0, 0, 0});
  NavAgent* walker = w.Agent("Walker", {0, 0, -10});
  standing->SetAvoidancePriority(0);
  walker->SetAvoidancePriority(50);
  w.Frames(1);
  // Read after the first frame, so a small shift on joining the mesh would not count as drift.
  const glm::vec3 place = At(standing);
  ASSERT_TRUE(walker->SetDestination({0, 0, 10}));
  float drift = 0, closest = 100;
  const int frames = w.FramesUntil(
      [&] {
        return Flat(At(walker), {0, 0, 10}) < 0.3f;
      },
      20 * 60,
      [&] {
        drift = std::max(drift, Flat(At(standing), place));
        closest = std::min(closest, Flat(At(walker), At(standing)));
      });
  EXPECT_GT(frames, 0);
  EXPECT_LT(drift, 0.01f);
  EXPECT_GT(closest, 0.95f) << "bodies of radius 0.5 never overlap";
}

TEST(NavAgent, TransformMovedByCodeIsFollowed) {
  NavTestWorld w;
  w.Ground();
  NavAgent* agent = w.Agent("Enemy", {0, 0, -20});
  w.Frames(1);
  ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
  w.Frames(30);
  // Written straight to the transform, without Warp, so the agent has to pick up the move by
  // itself.
  agent->GetTransform().SetPosition({10, 0, 0});
  w.Frames(1);
  EXPECT_EQ(At(agent), glm::vec3(10, 0, 0)) << "the frame of the move keeps the transform where it was put";
  // At 3.5 units/s one frame covers about 0.06 units, hence a limit of 0.1 here and 0.2 after the
  // second frame.
  EXPECT_LT(Flat(agent->NextPosition(), At(agent)), 0.1f) << "one frame's walk from there";
  w.Frames(1);
  EXPECT_LT(Flat(At(agent), {10, 0, 0}), 0.2f) << "the agent did not pull the transform back";
  float farthestBack = 0;
  const int frames = w.FramesUntil(
      [&] {
        return Flat(At(agent), {0, 0, 20}) < 0.3f;
      },
      20 * 60, [&] { farthestBack = std::min(farthestBack, At(agent).z); });
  EXPECT_GT(frames, 0);
  // The old place was near z = -20, so an agent drawn back towards it would show a value far below
  // this.
  EXPECT_GT(farthestBack, -0.5f) << "it went on from the new place";
}

TEST(NavAgent, HopMovedTransformKeepsItsHeightAndTheAgentGoesOnFromTheLanding) {
  NavTestWorld w;
  w.Ground();
  NavAgent* agent = w.Agent("Enemy", {0, 0, -10});
  w.Frames(1);
  ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
  w.Frames(10);
  // With a speed of zero the agent has no walking of its own to aim for, which leaves the hop to
  // move the object.
  agent->SetSpeed(0);  // as a leap does
  const glm::vec3 from = At(agent);
  const glm::vec3 to = from + glm::vec3(0, 0, 3);
  Hop* hop = agent->GetSceneObject().AddComponent<Hop>(from, to, 0.8f);
  float highest = 0;
  // The hop takes 0.8 seconds, 48 frames, so the limit of 120 is not what ends it.
  w.FramesUntil([&] { return hop->Done(); }, 120,
                [&] {
                  highest = std::max(highest, At(agent).y);
                  EXPECT_LT(Flat(agent->NextPosition(), At(agent)), 0.1f) << "the agent moves with the hop";
                });
  EXPECT_GT(highest, 1.0f) << "the hop's height reached the screen";
  agent->SetSpeed(3.5f);
  w.Frames(1);
  // With the hop over, the height comes from the ground again, although the hop last wrote the
  // transform itself.
  EXPECT_NEAR(At(agent).y, 0.0f, 0.02f);
  EXPECT_LT(Flat(At(agent), to), 0.2f);
  EXPECT_GT(w.FramesUntil([&] { return Flat(At(agent), {0, 0, 10}) < 0.3f; }, 20 * 60), 0);
}

TEST(NavAgent, TheCrowdGrowsPast512AndNobodyStandsInert) {
  NavTestWorld w;
  w.Ground();
  std::vector<NavAgent*> agents;
  // Rows of 32, spaced 1.2 apart so that bodies of radius 0.5 start clear of each other: agent 33
  // is in column 1 of row 1, at x = -17.8, z = -27.8.
  for (int i = 0; i < 700; ++i) agents.push_back(w.Agent("Enemy", {-19 + (i % 32) * 1.2f, 0, -29 + (i / 32) * 1.2f}));
  w.Frames(1);
  EXPECT_EQ(w.World().CrowdAgentCount(), 700);
  EXPECT_EQ(Log::Count("the crowd is full"), 0u);
  std::vector<float> startZ;
  for (NavAgent* a : agents) {
    a->SetDestination({0, 0, 25});
    startZ.push_back(At(a).z);
  }
  w.Frames(120);
  int walked = 0;  // an inert agent would not move at all
  // A low bar for two seconds of walking, because agents in the back rows are hemmed in by those
  // ahead.
  for (std::size_t i = 0; i < agents.size(); ++i) walked += agents[i]->IsOnNavMesh() && At(agents[i]).z > startZ[i] + 0.1f;
  EXPECT_EQ(walked, 700);
}

// A crowd that grows while its agents walk goes on exactly as one that was big from the start.
TEST(NavAgent, GrowingTheCrowdMidWalkChangesNoStep) {
  // Plays the same script for either capacity, so a difference in the returned positions can come
  // only from how the crowd was sized.
  auto walk = [](int firstCapacity) {
    NavTestWorld w;
    engine::NavigationWorld::Settings settings;
    // Set before the ground and the agents exist, so the first agent already joins under this
    // capacity.
    settings.maxAgents = firstCapacity;
    w.World().SetSettings(settings);
    w.Ground();
    std::vector<NavAgent*> agents;
    auto join = [&](int count) {
      for (int i = 0; i < count; ++i) {
        // Counts on across both joins, so newcomers get places of their own: the ninth agent, n =
        // 8, stands at x = -6, z = -17.8.
        const int n = static_cast<int>(agents.size());
        agents.push_back(w.Agent("Enemy", {-6 + (n % 4) * 1.1f, 0, -20 + (n / 4) * 1.1f}));
      }
      w.Frames(1);
      // Repeated for the agents of the earlier join too, which are already walking by the second
      // call.
      for (NavAgent* a : agents) a->SetDestination({0, 0, 20});
    };
    // Four agents already outgrow a capacity of 2. Five more make nine, which passes 4 and 8,
    // while the roomy crowd of 64 never has to grow.
    join(4);
    w.Frames(40);
    join(5);  // the small crowd doubles twice here, with paths in flight
    w.Frames(120);
    std::vector<glm::vec3> at;
    for (NavAgent* a : agents) at.push_back(At(a));
    return at;
  };
  const std::vector<glm::vec3> grown = walk(2), roomy = walk(64);
  ASSERT_EQ(grown.size(), 9u);
  // Exact equality: a path, velocity or neighbour lost while growing would shift some position, if
  // only slightly.
  EXPECT_EQ(grown, roomy);
  EXPECT_GT(grown.front().z, -18.0f) << "they walked";
}

TEST(NavAgent, TimeScaleZeroFreezesTheCrowd) {
  NavTestWorld w;
  w.Ground();
  NavAgent* agent = w.Agent("Enemy", {0, 0, -20});
  w.Frames(1);
  agent->SetDestination({0, 0, 20});
  w.Frames(20);
  engine::Time::SetTimeScale(0);
  const glm::vec3 paused = At(agent);
  w.Frames(30);
  // Exact, because with no game time passing the agent may not even coast to a halt.
  EXPECT_EQ(At(agent), paused);
  engine::Time::SetTimeScale(1);
  w.Frames(10);
  // From rest, at the default acceleration of 8, ten frames would cover little more than 0.1
  // units. Passing 0.3 shows that the speed from before the pause was kept.
  EXPECT_GT(At(agent).z, paused.z + 0.3f);
}

TEST(NavAgent, DisablingLeavesTheCrowdAndEnablingJoinsWhereTheTransformStands) {
  NavTestWorld w;
  w.Ground();
  NavAgent* agent = w.Agent("Enemy", {0, 0, -20});
  w.Frames(1);
  EXPECT_EQ(agent->Destination(), At(agent)) << "no destination reads as the agent's own position";
  ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
  EXPECT_LT(Flat(agent->Destination(), {0, 0, 20}), 0.01f);
  w.Frames(30);
  agent->SetEnabled(false);
  // No frame runs in between: the agent leaves the crowd within the call, and it joins again the
  // same way below.
  EXPECT_EQ(w.World().CrowdAgentCount(), 0);
  EXPECT_EQ(glm::length(agent->Velocity()), 0.0f);
  agent->GetTransform().SetPosition({5, 0, 5});
  w.Frames(5);
  EXPECT_EQ(At(agent), glm::vec3(5, 0, 5)) << "a disabled agent leaves its transform alone";
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_LT(Flat(agent->NextPosition(), {5, 0, 5}), 0.01f);
  // The destination from before is dropped on leaving; had it been kept, the 30 frames below would
  // see the agent walk off.
  EXPECT_FALSE(agent->HasDestination());
  EXPECT_EQ(agent->Destination(), At(agent));
  w.Frames(30);
  EXPECT_LT(Flat(At(agent), {5, 0, 5}), 0.01f) << "it stands until given somewhere to go";
}

TEST(NavAgent, SpeedAccelerationStoppingDistanceAndTurning) {
  NavTestWorld w;
  w.Ground();
  NavAgent* agent = w.Agent("Enemy", {0, 0, -20});
  agent->SetSpeed(2);
  agent->SetAcceleration(2);
  agent->SetStoppingDistance(3);
  agent->SetAngularSpeed(90);
  w.Frames(1);
  ASSERT_TRUE(agent->SetDestination({10, 0, -20}));  // due +x: a quarter turn from facing +z
  w.Frames(30);
  EXPECT_NEAR(glm::length(agent->Velocity()), 1.0f, 0.15f) << "half a second at 2 units/s^2";
  EXPECT_LT(agent->GetTransform().EulerAngles().y, 50.0f) << "90 degrees/s turns 45 in half a second";
  w.Frames(60);
  EXPECT_NEAR(glm::length(agent->Velocity()), 2.0f, 0.05f);
  // 90 frames have passed since the order, 1.5 seconds, and a quarter turn at 90 degrees/s needs
  // only one.
  EXPECT_GT(glm::dot(agent->GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.99f);

  agent->SetIsStopped(true);
  // Braking from 2 units/s at 2 units/s^2 takes one second, so 90 frames leave half a second to
  // spare.
  w.Frames(90);
  EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
  const float stoppedAt = At(agent).x;
  agent->SetIsStopped(false);
  // Seven units at most remain before the stopping distance, so twelve seconds at 2 units/s leave
  // ample time to come to rest.
  w.Frames(12 * 60);
  EXPECT_GT(At(agent).x, stoppedAt + 1) << "walks on along the kept path";
  EXPECT_NEAR(agent->RemainingDistance(), 3.0f, 0.6f) << "came to rest at the stopping distance";
  EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
}

TEST(NavAgent, WarpPlacesAtRestAndPlansAgain) {
  NavTestWorld w;
  w.Ground();
  NavAgent* agent = w.Agent("Enemy", {0, 0, -20});
  w.Frames(1);
  ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
  w.Frames(60);
  ASSERT_TRUE(agent->Warp({-10, 0, 15}));
  // Checked before any frame runs: transform, simulation and velocity all change within Warp
  // itself.
  EXPECT_EQ(At(agent), agent->NextPosition());
  EXPECT_LT(Flat(At(agent), {-10, 0, 15}), 0.01f);
  EXPECT_EQ(glm::length(agent->Velocity()), 0.0f);
  // No new SetDestination is given, so arriving here relies on the destination from before the
  // warp.
  EXPECT_GT(w.FramesUntil([&] { return Flat(At(agent), {0, 0, 20}) < 0.3f; }, 20 * 60), 0);
}

TEST(NavAgent, BadInputIsLoggedAndLeavesTheAgentSafe) {
  NavTestWorld w;
  w.Ground();
  NavAgent* agent = w.Agent("Enemy", {0, 0, 0});
  // Three kinds of start: on the mesh, just beyond its edge and so moved onto it, and too far away
  // to be placed at all.
  NavAgent* nearEdge = w.Agent("NearEdge", {21, 0, 0});
  NavAgent* faraway = w.Agent("Faraway", {100, 0, 100});
  w.Frames(1);
  EXPECT_EQ(Log::Count("\"NearEdge\": (21.00, 0.00, 0.00) is off the navigation mesh; placed at"), 1u);
  EXPECT_LT(At(nearEdge).x, 20.0f);
  EXPECT_FALSE(faraway->IsOnNavMesh());
  EXPECT_EQ(Log::Count("\"Faraway\": no navigation mesh within"), 1u);
  w.Frames(5);
  EXPECT_EQ(Log::Count("\"Faraway\""), 1u) << "warned once, not every frame";
  for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(faraway->SetDestination({0, 0, 0}));
  EXPECT_EQ(Log::Count("SetDestination needs an active agent"), 1u) << "asked every frame, told once";
  faraway->GetTransform().SetPosition({0, 0, 10});
  w.Frames(1);
  EXPECT_TRUE(faraway->IsOnNavMesh()) << "moved onto the mesh, it joins";

  // One refused call: the name shown on failure, the call itself, and the text it must log.
  struct Case {
    const char* what;
    std::function<bool()> call;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"NaN destination",
       [&] {
         return agent->SetDestination({NAN, 0, 5});
       },
       "is not a finite point"},
      {"destination far off",
       [&] {
         return agent->SetDestination({500, 0, 500});
       },
       "nothing walkable within 16"},
      {"warp off the mesh",
       [&] {
         return agent->Warp({0, 0, 300});
       },
       "cannot warp to"},
      {"infinite warp",
       [&] {
         return agent->Warp({INFINITY, 0, 0});
       },
       "is not a finite point"},
  };
  // Set first, so that each refused call below, warps included, has an old destination to leave
  // untouched.
  ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two cases log the same text, so the count is compared with its value just before the call,
    // not with a fixed number.
    const std::size_t before = Log::Count(c.logged);
    EXPECT_FALSE(c.call());
    EXPECT_EQ(Log::Count(c.logged), before + 1);
    EXPECT_LT(Flat(agent->Destination(), {0, 0, 20}), 0.01f) << "the old destination stands";
  }
  // Speed and acceleration refuse a bad value and log that the old one was kept, two lines in all,
  // whereas the priority of 250 is brought down to 99.
  agent->SetSpeed(NAN);
  agent->SetAcceleration(-1);
  agent->SetNextPosition({0, NAN, 0});
  agent->SetAvoidancePriority(250);
  EXPECT_EQ(agent->Speed(), 3.5f);
  EXPECT_EQ(agent->Acceleration(), 8.0f);
  EXPECT_EQ(agent->AvoidancePriority(), 99);
  EXPECT_EQ(Log::Count("kept the old value"), 2u);
  EXPECT_EQ(Log::Count("outside 0-99"), 1u);
  // Comparisons with NaN are false, so if the bad speed or next position had entered the
  // simulation, the distance check could not succeed; arriving shows that neither did.
  EXPECT_GT(w.FramesUntil([&] { return Flat(At(agent), {0, 0, 20}) < 0.3f; }, 20 * 60), 0);
}
