// One crowd step of a horde crossing the battlefield: 300 agents from the spawn end of a
// 40 x 60 field to one goal at the base end. The horde is sent back every 8 s of walking so
// that the measure stays on agents in motion, not on a heap standing at the goal.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAgents = 300;
constexpr int kStepsPerCrossing = 8 * 60;
const glm::vec3 kGoal(0, 0, -28);

struct Horde {
  engine::Engine engine;
  std::vector<engine::NavAgent*> agents;

  explicit Horde(int lessImportantEvery) {
    engine::Log::SetEcho(false);
    engine.Scenes().Register(0, "Field", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
    engine::Scene& scene = *engine.Scenes().ActiveScene();
    scene.CreateObject("Ground")->AddComponent<engine::NavMeshSource>()->SetBox({40, 0, 60});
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

  void SendToSpawn() {
    for (int i = 0; i < kAgents; ++i) {
      agents[static_cast<std::size_t>(i)]->Warp(
          {-18.0f + static_cast<float>(i % 30) * 1.2f, 0, 28.0f - static_cast<float>(i / 30) * 1.2f});
      agents[static_cast<std::size_t>(i)]->SetDestination(kGoal);
    }
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);  // under way before the clock runs
  }
};

void CrowdStep(benchmark::State& state, int lessImportantEvery) {
  Horde horde(lessImportantEvery);
  engine::NavigationWorld& world = horde.engine.Service<engine::NavigationWorld>();
  int steps = 0;
  for (auto _ : state) {
    world.Step(kFrame);
    if (++steps % kStepsPerCrossing == 0) {
      state.PauseTiming();
      horde.SendToSpawn();
      state.ResumeTiming();
    }
  }
  state.counters["agents"] = world.CrowdAgentCount();
}

void BM_CrowdStep300(benchmark::State& state) { CrowdStep(state, 0); }
// Every tenth agent less important (leaping, falling): contacts are settled by priority.
void BM_CrowdStep300MixedPriorities(benchmark::State& state) { CrowdStep(state, 10); }

}  // namespace

BENCHMARK(BM_CrowdStep300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdStep300MixedPriorities)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
