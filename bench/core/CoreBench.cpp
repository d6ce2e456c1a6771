// One engine frame with many live components, and with many suspended routines; the unload of
// a scene of many objects (a level's teardown: every root destroyed, then freed); a system's
// registry filled and emptied (a scene's particle systems made, then torn down oldest first).
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WalkList.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

struct Sleeper : engine::Component {
  engine::Routine Sleep() {
    while (true) co_await engine::Wait(1000.0f);
  }
};

void BootEmpty(engine::Engine& engine) {
  engine::Log::SetEcho(false);
  engine.Scenes().Register(0, "Bench", [](engine::Scene&) {});
  engine.Scenes().LoadSceneNow(0);
}

void FrameWith10000Components(benchmark::State& state) {
  engine::Engine engine;
  BootEmpty(engine);
  for (int i = 0; i < 10000; ++i) engine.Scenes().ActiveScene()->CreateObject("o")->AddComponent<Spinner>();
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(FrameWith10000Components)->Unit(benchmark::kMicrosecond);

// The same 10,000 among 40,000 that are off, as a horde has them (its sounds and effects, its
// pool's spare copies): inactive objects whose components have frame steps but never ran one.
void FrameWith10000ComponentsAmong40000Off(benchmark::State& state) {
  engine::Engine engine;
  BootEmpty(engine);
  engine::Scene& scene = *engine.Scenes().ActiveScene();
  for (int i = 0; i < 10000; ++i) {
    scene.CreateObject("o")->AddComponent<Spinner>();
    for (int j = 0; j < 4; ++j) {
      engine::SceneObject* spare = scene.CreateObject("spare");
      spare->SetActive(false);
      spare->AddComponent<Spinner>();
    }
  }
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(FrameWith10000ComponentsAmong40000Off)->Unit(benchmark::kMicrosecond);

void FrameWith10000SuspendedRoutines(benchmark::State& state) {
  engine::Engine engine;
  BootEmpty(engine);
  auto* sleeper = engine.Scenes().ActiveScene()->CreateObject("o")->AddComponent<Sleeper>();
  for (int i = 0; i < 10000; ++i) sleeper->StartRoutine(sleeper->Sleep());
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(FrameWith10000SuspendedRoutines)->Unit(benchmark::kMicrosecond);

// Roots of ten objects each (a root and nine children, one component apiece), freed by the load
// of an empty scene.
void UnloadSceneOfObjects(benchmark::State& state) {
  const int roots = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine::Log::SetEcho(false);
  engine.Scenes().Register(0, "Empty", [](engine::Scene&) {});
  engine.Scenes().Register(1, "Crowded", [roots](engine::Scene& scene) {
    for (int i = 0; i < roots; ++i) {
      engine::SceneObject* root = scene.CreateObject("root");
      root->AddComponent<Spinner>();
      for (int j = 0; j < 9; ++j) scene.CreateObject("part", &root->transform)->AddComponent<Spinner>();
    }
  });
  for (auto _ : state) {
    state.PauseTiming();
    engine.Scenes().LoadSceneNow(1);
    state.ResumeTiming();
    engine.Scenes().LoadSceneNow(0);
  }
  state.counters["objects"] = 10.0 * roots;
}
BENCHMARK(UnloadSceneOfObjects)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

struct Listed {
  int value = 0;
};

void WalkListFilledAndEmptied(benchmark::State& state) {
  std::vector<Listed> items(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    engine::WalkList<Listed> list;
    for (Listed& item : items) list.Add(item);
    list.Walk([](Listed& item) { ++item.value; });
    for (Listed& item : items) list.Remove(item);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WalkListFilledAndEmptied)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
