// The animation stage with a battlefield's worth of rigged enemies, and the audio system's
// frame step with many sounding sources.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr const char* kParts[] = {"hips", "spine", "head", "armL", "armR", "handL", "handR", "legL", "legR", "footL"};

struct Footsteps : engine::Component {
  int steps = 0;
  bool Invoke(std::string_view method, const std::vector<engine::Value>&) override {
    if (method != "StepEvent") return false;
    ++steps;
    return true;
  }
};

std::shared_ptr<engine::AnimatorController> RunController() {
  auto run = std::make_shared<engine::AnimationClip>("run", 0.6f, true);
  for (const char* part : kParts)
    run->AddKeys(part,
                 {{.time = 0, .euler = {30, 0, 0}},
                  {.time = 0.5f, .position = {0, 0.1f, 0}, .euler = {-30, 0, 0}},
                  {.time = 1, .euler = {30, 0, 0}}},
                 engine::Interpolation::Smooth);
  run->AddEvent(0.25f, "StepEvent").AddEvent(0.75f, "StepEvent");
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddState("run", run);
  return c;
}

void Boot(engine::Engine& engine) {
  engine::Log::SetEcho(false);
  engine.Scenes().Register(0, "Bench", [](engine::Scene&) {});
  engine.Scenes().LoadSceneNow(0);
}

// Each enemy: a root and ten parts, nested in pairs, all moved every frame. With looked:1 the
// last part's world position is read after each frame, as the render submission reads every
// drawn part, so every pose is written; with looked:0 nothing reads them (a headless level), so
// the poses are kept and never written.
void FrameWithRunningEnemies(benchmark::State& state) {
  engine::Engine engine;
  Boot(engine);
  auto controller = RunController();
  engine::Scene& scene = *engine.Scenes().ActiveScene();
  std::vector<const engine::Transform*> looked;
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject* root = scene.CreateObject("enemy");
    engine::Transform* parent = &root->transform;
    for (int p = 0; p < 10; ++p) {
      engine::SceneObject* part = scene.CreateObject(kParts[p], p % 2 ? parent : &root->transform);
      parent = &part->transform;
    }
    if (state.range(1)) looked.push_back(parent);
    root->AddComponent<Footsteps>();
    root->AddComponent<engine::Animator>()->SetController(controller);
  }
  engine.Frame(1.0f / 60);
  for (auto _ : state) {
    engine.Frame(1.0f / 60);
    float sum = 0;
    for (const engine::Transform* t : looked) sum += t->Position().y;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithRunningEnemies)->ArgNames({"enemies", "looked"})->ArgsProduct({{50, 250}, {0, 1}})->Unit(benchmark::kMicrosecond);

void FrameWithSoundingSources(benchmark::State& state) {
  engine::Engine engine;
  Boot(engine);
  std::vector<float> samples(44100);
  auto clip = engine::AudioClip::FromFloat("hum", samples, 1, 44100);
  engine::Scene& scene = *engine.Scenes().ActiveScene();
  for (int i = 0; i < state.range(0); ++i) {
    auto* source = scene.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(clip);
  }
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(FrameWithSoundingSources)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
