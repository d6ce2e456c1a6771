// One runner step with 10,000 running tweens: plain values, transform moves, and a mix of
// paths, shakes and sequences.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;

struct Gauge : engine::Component {
  float fill = 0;
};

struct Bench {
  engine::Engine engine;
  Bench() {
    engine::Log::SetEcho(false);
    engine.Scenes().Register(0, "Bench", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
  }
  engine::SceneObject* Make() { return engine.Scenes().ActiveScene()->CreateObject("o"); }
  // One step outside the timing, so that every tween has started before the measured ones.
  void MeasureSteps(benchmark::State& state) {
    engine::TweenRunner& runner = engine.Service<engine::TweenRunner>();
    runner.Step(1.0f / 60, 1.0f / 60);
    for (auto _ : state) runner.Step(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kTweens);
  }
};

// Long endless yoyos, so that every tween is still running in every measured step.
engine::Tween KeepRunning(engine::Tween t) { return t.SetLoops(-1, engine::LoopType::Yoyo); }

void RunnerStep10000Floats(benchmark::State& state) {
  Bench b;
  for (int i = 0; i < kTweens; ++i) {
    auto* g = b.Make()->AddComponent<Gauge>();
    KeepRunning(engine::Tweens::Float(
        *g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1.0f, 100.0f + i * 0.01f));
  }
  b.MeasureSteps(state);
}
BENCHMARK(RunnerStep10000Floats)->Unit(benchmark::kMicrosecond);

void RunnerStep10000Moves(benchmark::State& state) {
  Bench b;
  for (int i = 0; i < kTweens; ++i) {
    engine::SceneObject* o = b.Make();
    KeepRunning(engine::Tweens::LocalMove(o->transform, {float(i % 100), 1, 2}, 100.0f).SetEase(engine::Ease::OutBack));
  }
  b.MeasureSteps(state);
}
BENCHMARK(RunnerStep10000Moves)->Unit(benchmark::kMicrosecond);

// A quarter each: paths of five points, shakes, look-ats, and sequences of two scales.
void RunnerStep10000Mixed(benchmark::State& state) {
  Bench b;
  for (int i = 0; i < kTweens; ++i) {
    engine::SceneObject* o = b.Make();
    switch (i % 4) {
      case 0:
        KeepRunning(engine::Tweens::Path(o->transform, {{1, 0, 0}, {1, 0, 5}, {3, 2, 5}, {6, 0, 0}, {0, 0, 9}}, 100.0f,
                                         engine::PathType::CatmullRom));
        break;
      case 1: KeepRunning(engine::Tweens::ShakeRotation(o->transform, 100.0f, 5.0f, 8, 5)); break;
      case 2: KeepRunning(engine::Tweens::LookAt(o->transform, {5, 0, 5}, 100.0f)); break;
      default: {
        engine::Sequence s = engine::Tweens::NewSequence(*o);
        s.Append(engine::Tweens::Scale(o->transform, 1.2f, 50.0f)).Append(engine::Tweens::Scale(o->transform, 0.8f, 50.0f));
        KeepRunning(s);
      }
    }
  }
  b.MeasureSteps(state);
}
BENCHMARK(RunnerStep10000Mixed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
