// The game's own rigged bodies (art's humanoids and their clips), running down the field: each
// frame every root walks a step, the animation stage poses the parts, and the world matrix of
// every drawn part is read, as the render submission reads it. Each enemy carries a dozen
// more children with a component each, as the game's enemies do (effects, sounds, colliders),
// so that its parts lie in memory as scattered as in a level. The cost per enemy staying flat
// from 100 to 3,000 enemies shows the walk staying in cache.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "art/Models.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr int kExtraChildren = 12;
constexpr const char* kKinds[] = {"BASIC", "ZOMBIE", "SOLDIER", "ROBOT"};

struct Passenger : engine::Component {
  float payload[8] = {};
};

struct Horde {
  explicit Horde(int size) {
    engine::Log::SetEcho(false);
    engine.Scenes().Register(0, "Bench", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
    engine::Scene& scene = *engine.Scenes().ActiveScene();
    for (int i = 0; i < size; ++i) {
      engine::SceneObject* root = art::Models::Enemy(kKinds[i % 4], scene);
      root->transform.SetPosition({static_cast<float>(i % 40) - 20, 0, static_cast<float>(i / 40)});
      for (int c = 0; c < kExtraChildren; ++c)
        scene.CreateObject("passenger", &root->transform)->AddComponent<Passenger>();
      roots.push_back(root);
      for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>()) drawn.push_back(r);
    }
    engine.Frame(1.0f / 60);
  }

  void Frame() {
    const glm::vec3 step(0, 0, -0.05f);
    for (engine::SceneObject* root : roots)
      root->transform.SetPositionAndRotation(root->transform.Position() + step, root->transform.Rotation());
    engine.Frame(1.0f / 60);
  }

  float Place() const {
    float sum = 0;
    for (const engine::MeshRenderer* r : drawn) sum += r->GetTransform().LocalToWorld()[3].y;
    return sum;
  }

  engine::Engine engine;
  std::vector<engine::SceneObject*> roots;
  std::vector<const engine::MeshRenderer*> drawn;
};

void PerEnemy(benchmark::State& state) {
  state.counters["per_enemy"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

// Walk, pose and place: the whole frame of a rigged horde.
void BM_HumanoidHorde(benchmark::State& state) {
  Horde horde(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    horde.Frame();
    benchmark::DoNotOptimize(horde.Place());
  }
  PerEnemy(state);
}
BENCHMARK(BM_HumanoidHorde)->ArgName("enemies")->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The placing alone, every part moved since the last one: each rig's pose written when its first
// part is read, and the world matrices made once each.
void BM_HumanoidPlace(benchmark::State& state) {
  Horde horde(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    horde.Frame();
    state.ResumeTiming();
    benchmark::DoNotOptimize(horde.Place());
  }
  PerEnemy(state);
}
BENCHMARK(BM_HumanoidPlace)->ArgName("enemies")->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
