// What the automation costs a run: reading a long script, an `until` check in a big scene
// (done once a frame), and the state hash at the end of a recording.
#include <string>

#include <benchmark/benchmark.h>

#include "automation/EngineContext.h"
#include "automation/StateHash.h"
#include "automation/text/CommandParser.h"
#include "automation/text/Evaluator.h"
#include "automation/text/ExpressionParser.h"
#include "automation/text/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

// Makes up the bulk of the scene: two members and a constant text for Inspect to report.
class Probe : public engine::Component {
 public:
  int hits = 0;
  float speed = 4.5f;
  void Inspect(engine::Inspector& inspector) const override {
    GM_INSPECT(inspector, hits, speed).Field("state", "Walking");
  }
};

// The count is a constant 5, so the `until` benchmark's expression has a value to match.
class Target : public engine::Component {
 public:
  void Inspect(engine::Inspector& inspector) const override { inspector.Field("count", 5); }
};

// An engine with `n` probes, one per object, and the Target created last.
struct World {
  // The constructor registers and loads the scene, so a World is ready to measure once declared
  // and its building stays outside the timed loops.
  engine::Engine engine;
  explicit World(int n) {
    engine::Log::SetEcho(false);
    engine.Scenes().Register(0, "Bench", [n](engine::Scene& scene) {
      for (int i = 0; i < n; ++i) scene.CreateObject("Probe" + std::to_string(i))->AddComponent<Probe>();
      scene.CreateObject("Target")->AddComponent<Target>();
    });
    engine.Scenes().LoadSceneNow(0);
  }
};

// 250 rounds of four lines make the 1000. The text is built before the loop, so the timing covers
// splitting it and parsing each command.
void BM_ReadScript1000Lines(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 250; ++i)
    text += "frames 10\nclick \"OnClick_ActivateDitch\"\nexpect LevelManager._killedEnemyAmount >= 3  # kills\n"
            "until count(Enemy) > 2 within 5\n";
  for (auto _ : state) {
    automation::Script script = automation::Script::Parse(text);
    std::size_t parsed = 0;
    // Counts the commands that parse without error, which gives DoNotOptimize a result that
    // depends on every line.
    for (const auto& line : script.lines) parsed += automation::CommandParser::Parse(line).error ? 0 : 1;
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_ReadScript1000Lines)->Unit(benchmark::kMicrosecond);

// The expression is parsed once up front and only its evaluation is timed. It is dereferenced
// unchecked, so an edit to the text must still parse. The scene holds the 10,000 probes plus the
// Target.
void BM_UntilCheckIn10000Components(benchmark::State& state) {
  World world(10000);
  automation::EngineContext context;
  context.SetEngine(&world.engine);
  const auto parsed = automation::ExpressionParser::Parse("Target.count == 5");
  for (auto _ : state) benchmark::DoNotOptimize(automation::Evaluator::Evaluate(*parsed.expression, context).holds);
}
BENCHMARK(BM_UntilCheckIn10000Components)->Unit(benchmark::kMicrosecond);

// No frame runs between iterations, so each one hashes the same unchanged world.
void BM_StateHashOf10000Components(benchmark::State& state) {
  World world(10000);
  for (auto _ : state) benchmark::DoNotOptimize(automation::StateHash::Compute(world.engine));
}
BENCHMARK(BM_StateHashOf10000Components)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
