// The render submission alone in the real game scene: a horde of 100, 300 or 1,000 living
// enemies walks (the frame itself is not timed), then the scene's and the UI's draw lists are
// built as the window builds them each frame. `per_renderer` shows whether the walk stays
// linear as the horde grows and its parts stop fitting in the caches.
#include <benchmark/benchmark.h>

#include "bench/support/GameSceneWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/UiBatcher.h"
#include "engine/ui/UiSystem.h"

namespace {

using benchsupport::GameSceneWorld;
using benchsupport::kFrame;

void BM_GameSceneSubmit(benchmark::State& state) {
  GameSceneWorld run;
  run.StartWithAStrongWall();
  run.SpawnToughHorde(static_cast<int>(state.range(0)));
  run.Frames(30);
  engine::RenderCollector collector;
  engine::SceneDrawList list;
  engine::DrawList2D ui;
  const auto& world = run.engine->Service<engine::RenderWorld>();
  const auto& settings = run.engine->Service<engine::RenderSettings>();
  for (auto _ : state) {
    state.PauseTiming();
    run.engine->Frame(kFrame);
    state.ResumeTiming();
    collector.Collect(world, settings, engine::Camera::Main(), list);
    ui.Clear();
    run.engine->Service<engine::ui::UiSystem>().BuildDrawList(ui);
    engine::UiBatcher::Build(ui, list);
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["renderers"] = list.stats.renderers;
  state.counters["batches"] = static_cast<double>(list.opaque.size() + list.transparent.size());
  state.counters["per_renderer"] = benchmark::Counter(list.stats.renderers, benchmark::Counter::kIsIterationInvariantRate |
                                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameSceneSubmit)->ArgName("enemies")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
