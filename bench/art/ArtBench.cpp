// The cost of making the game's content from nothing: every icon, sound and music loop,
// animator controller and model mesh, as at start-up. Each iteration starts from empty caches.
#include <benchmark/benchmark.h>

#include "art/Content.h"
#include "art/Models.h"
#include "art/icons/Icons.h"
#include "art/sounds/Sounds.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Textures.h"

namespace {

struct Stage {
  Stage() {
    engine::Log::SetEcho(false);
    engine.Scenes().Register(0, "Bench", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
  }
  engine::Engine engine;
};

void Reset() {
  art::Content::Clear();
  engine::Textures::Clear();
}

void BM_GenerateAllContent(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) {
    state.PauseTiming();
    Reset();
    state.ResumeTiming();
    const art::ContentSummary summary = art::Content::Generate(stage.engine.Scenes().ActiveScene());
    benchmark::DoNotOptimize(summary);
    state.PauseTiming();
    stage.engine.Frame(1.0f / 60);  // lets the built copies go
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenerateAllContent)->Unit(benchmark::kMillisecond);

void BM_Sounds(benchmark::State& state) {
  for (auto _ : state) {
    art::Sounds::Clear();
    art::Sounds::GenerateAll();
  }
}
BENCHMARK(BM_Sounds)->Unit(benchmark::kMillisecond);

void BM_Icons(benchmark::State& state) {
  for (auto _ : state) {
    art::Icons::Clear();
    engine::Textures::Clear();
    art::Icons::GenerateAll();
  }
}
BENCHMARK(BM_Icons)->Unit(benchmark::kMillisecond);

// Building a copy once its meshes exist: what a pool of enemies costs per enemy.
void BM_BuildEnemyCopy(benchmark::State& state) {
  Stage stage;
  art::Models::Enemy("ZOMBIE", *stage.engine.Scenes().ActiveScene());
  int built = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(art::Models::Enemy("ZOMBIE", *stage.engine.Scenes().ActiveScene()));
    if (++built % 200 == 0) {
      state.PauseTiming();
      stage.engine.Scenes().LoadSceneNow(0);  // a fresh scene, so the copies do not pile up
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BuildEnemyCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
