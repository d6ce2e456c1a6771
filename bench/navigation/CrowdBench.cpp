// One crowd step of a horde crossing the battlefield: 300 agents from the spawn end of a
// 40 x 60 field to one goal at the base end. The horde is sent back every 8 s of walking so
// that the measure stays on agents in motion, not on a heap standing at the goal.
//
// Quality against cost, for the avoidance sampling, for the reach of an agent's look round
// itself and for a crowd stepped every frame or every second or third frame (with that many
// frames' time). The time is the crowd's cost per frame of game; then, from an untimed
// crossing of a fresh horde (the reach: the mean of three, to the far end's middle and to
// either side): `crossing_s` the seconds until 90 % of the horde is past the far line,
// `overlaps` the pairs pressed more than a fifth of their reach into each other, on average
// over the crossing's frames, `still_pct` how often a walking agent shows no move from one
// frame to the next (what a 60 Hz screen shows as judder), and `shuffle_mm` how far a blocked
// agent (in the heap at the goal, behind others) still moves a frame, in millimetres.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavigationWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAgents = 300;
constexpr int kStepsPerCrossing = 8 * 60;
const glm::vec3 kGoal(0, 0, -28);

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

struct Horde {
  engine::Engine engine;
  std::vector<engine::NavAgent*> agents;

  // `wall`: a wall across the middle of the field, 24 wide, that the horde walks round at either end.
  explicit Horde(int lessImportantEvery, const engine::NavAvoidance& avoidance = {}, bool wall = false) {
    engine::Log::SetEcho(false);
    engine::NavigationWorld::Settings settings;
    settings.avoidance = avoidance;
    engine.Service<engine::NavigationWorld>().SetSettings(settings);
    engine.Scenes().Register(0, "Field", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
    engine::Scene& scene = *engine.Scenes().ActiveScene();
    scene.CreateObject("Ground")->AddComponent<engine::NavMeshSource>()->SetBox({40, 0, 60});
    if (wall) scene.CreateObject("Wall")->AddComponent<engine::NavObstacle>()->SetSize({24, 2, 1});
    for (int i = 0; i < kAgents; ++i) {
      engine::NavAgent* agent = scene.CreateObject("Enemy")->AddComponent<engine::NavAgent>();
      agent->SetSpeed(4.5f);
      agent->SetRadius(0.5f);
      agent->SetAvoidancePriority(lessImportantEvery > 0 && i % lessImportantEvery == 0 ? 99 : 0);
      agents.push_back(agent);
    }
    engine.Frame(kFrame);
    SendToSpawn();
  }

  void SendToSpawn(glm::vec3 goal = kGoal) {
    for (int i = 0; i < kAgents; ++i) {
      agents[static_cast<std::size_t>(i)]->Warp(
          {-18.0f + static_cast<float>(i % 30) * 1.2f, 0, 28.0f - static_cast<float>(i / 30) * 1.2f});
      agents[static_cast<std::size_t>(i)]->SetDestination(goal);
    }
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);  // under way before the clock runs
  }
};

// `halted`: the horde under way is held at no speed (frozen, fighting, stopped at a line) and
// stands still while timed.
void CrowdStep(benchmark::State& state, int lessImportantEvery, bool halted = false) {
  Horde horde(lessImportantEvery);
  engine::NavigationWorld& world = horde.engine.Service<engine::NavigationWorld>();
  if (halted)
    for (engine::NavAgent* agent : horde.agents) agent->SetSpeed(0);
  for (int i = 0; halted && i < 60; ++i) horde.engine.Frame(kFrame);
  int steps = 0;
  for (auto _ : state) {
    world.Step(kFrame);
    if (++steps % kStepsPerCrossing == 0 && !halted) {
      state.PauseTiming();
      horde.SendToSpawn();
      state.ResumeTiming();
    }
  }
  state.counters["agents"] = world.CrowdAgentCount();
}

struct Quality {
  double crossingSeconds = 0;
  double overlaps = 0;
  double stillPercent = 0;
  double shuffleMm = 0;
};

// One crossing from the spawn end, stepped every `every` frames, then 3 s more with the horde
// heaped at the goal. An agent that moved less than a quarter unit over the last half second
// is blocked: `shuffleMm` is how far a blocked agent still moves a frame, on average.
Quality Cross(Horde& horde, int every, glm::vec3 goal = kGoal) {
  constexpr int kHalfSecond = 30, kHeapFrames = 3 * 60;
  engine::NavigationWorld& world = horde.engine.Service<engine::NavigationWorld>();
  horde.SendToSpawn(goal);
  Quality q;
  const std::size_t n = horde.agents.size();
  std::vector<glm::vec3> before(n);
  std::vector<std::vector<glm::vec3>> earlier(kHalfSecond, std::vector<glm::vec3>(n));
  long pressed = 0, walking = 0, still = 0, blocked = 0;
  double blockedMoves = 0;
  int frames = 0, crossed = -1;
  for (; frames < 30 * 60 && (crossed < 0 || frames < crossed + kHeapFrames); ++frames) {
    for (std::size_t i = 0; i < n; ++i) before[i] = horde.agents[i]->GetTransform().Position();
    if (frames % every == every - 1) world.Step(kFrame * static_cast<float>(every));
    std::vector<glm::vec3>& halfSecondAgo = earlier[static_cast<std::size_t>(frames % kHalfSecond)];
    int past = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const glm::vec3 at = horde.agents[i]->GetTransform().Position();
      if (frames >= kHalfSecond && Flat(at, halfSecondAgo[i]) < 0.25f) {
        ++blocked;
        blockedMoves += Flat(at, before[i]);
      }
      halfSecondAgo[i] = at;
      if (crossed >= 0) continue;
      past += at.z < -20;
      const glm::vec3 v = horde.agents[i]->Velocity();
      if (glm::length(glm::vec2(v.x, v.z)) > 1.0f) {
        ++walking;
        still += at == before[i];
      }
      for (std::size_t j = i + 1; j < n; ++j)
        pressed += Flat(at, horde.agents[j]->GetTransform().Position()) < 0.8f * 2 * 0.5f;
    }
    if (crossed < 0 && past * 10 >= static_cast<int>(n) * 9) crossed = frames;
  }
  const int crossing = crossed < 0 ? frames : crossed;
  q.crossingSeconds = crossing * kFrame;
  q.overlaps = static_cast<double>(pressed) / std::max(crossing, 1);
  q.stillPercent = 100.0 * static_cast<double>(still) / static_cast<double>(std::max(walking, 1L));
  q.shuffleMm = 1000.0 * blockedMoves / static_cast<double>(std::max(blocked, 1L));
  return q;
}

// The quality is the mean of the crossings to `goals`.
void AvoidanceAndRate(benchmark::State& state, const engine::NavAvoidance& avoidance, int every,
                      std::span<const glm::vec3> goals = {&kGoal, 1}, bool wall = false) {
  {
    Horde horde(0, avoidance, wall);
    engine::NavigationWorld& world = horde.engine.Service<engine::NavigationWorld>();
    int frames = 0;
    for (auto _ : state) {
      if (++frames % every == 0) world.Step(kFrame * static_cast<float>(every));
      if (frames % kStepsPerCrossing == 0) {
        state.PauseTiming();
        horde.SendToSpawn();
        state.ResumeTiming();
      }
    }
  }
  // A fresh horde (one engine at a time): the crossings do not depend on how many steps were timed.
  Horde fresh(0, avoidance, wall);
  Quality mean;
  const double share = 1.0 / static_cast<double>(goals.size());
  for (glm::vec3 goal : goals) {
    const Quality q = Cross(fresh, every, goal);
    mean.crossingSeconds += q.crossingSeconds * share;
    mean.overlaps += q.overlaps * share;
    mean.stillPercent += q.stillPercent * share;
    mean.shuffleMm += q.shuffleMm * share;
  }
  state.counters["crossing_s"] = mean.crossingSeconds;
  state.counters["overlaps"] = mean.overlaps;
  state.counters["still_pct"] = mean.stillPercent;
  state.counters["shuffle_mm"] = mean.shuffleMm;
}

// Directions x rings x refinements at the game's reach: the game's setting first, then the
// crowd library's own default, finer and coarser ones.
const engine::NavAvoidance kAvoidances[] = {{5, 2, 1}, {7, 2, 5}, {7, 3, 2}, {7, 1, 1}, {5, 1, 2},
                                            {5, 1, 1}, {4, 1, 1}, {3, 1, 1}, {3, 1, 2}};

void BM_CrowdAvoidance300(benchmark::State& state) {
  AvoidanceAndRate(state, kAvoidances[state.range(0)], 1);
}

// The game's avoidance, the crowd stepped every frame, every second, every third frame.
void BM_CrowdRate300(benchmark::State& state) {
  AvoidanceAndRate(state, kAvoidances[0], static_cast<int>(state.range(0)));
}

// The game's sampling with the reach of an agent's look round itself, in tenths of its radius.
void BM_CrowdReach300(benchmark::State& state) {
  engine::NavAvoidance avoidance = kAvoidances[0];
  avoidance.reachInRadii = static_cast<float>(state.range(0)) / 10.0f;
  const glm::vec3 goals[] = {kGoal, kGoal + glm::vec3(-10, 0, 0), kGoal + glm::vec3(10, 0, 0)};
  AvoidanceAndRate(state, avoidance, 1, goals);
}

// The game's settings, the horde turning round the ends of a wall on its way: the paths bend.
void BM_CrowdRoundAWall300(benchmark::State& state) {
  const glm::vec3 goals[] = {kGoal, kGoal + glm::vec3(-10, 0, 0), kGoal + glm::vec3(10, 0, 0)};
  AvoidanceAndRate(state, kAvoidances[0], 1, goals, true);
}

void BM_CrowdStep300(benchmark::State& state) { CrowdStep(state, 0); }
// Every tenth agent less important (leaping, falling): contacts are settled by priority.
void BM_CrowdStep300MixedPriorities(benchmark::State& state) { CrowdStep(state, 10); }
void BM_CrowdStep300Halted(benchmark::State& state) { CrowdStep(state, 0, true); }

}  // namespace

BENCHMARK(BM_CrowdStep300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdStep300MixedPriorities)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdStep300Halted)->Unit(benchmark::kMicrosecond);
// Whole crossings: the horde's cost changes as it crosses and heaps.
BENCHMARK(BM_CrowdAvoidance300)->DenseRange(0, 8)->Iterations(2 * kStepsPerCrossing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdRate300)->DenseRange(1, 3)->Iterations(2 * kStepsPerCrossing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdRoundAWall300)->Iterations(2 * kStepsPerCrossing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdReach300)
    ->Arg(50)->Arg(45)->Arg(40)->Arg(35)->Arg(30)->Arg(25)
    ->Iterations(2 * kStepsPerCrossing)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
