// One physics step of a busy battlefield: 500 walking enemies (capsules, moved every step)
// and 50 trigger volumes (ditches, sandbags), with trigger callbacks on every object; and the
// same with 1,000 colliders at rest besides, as a horde has them: half of them switched off on
// the walkers (the sensors an enemy turns on now and then), half on the inactive spare enemies
// of a pool. And the physics step of a horde as the game scene has one, at 100 and 1,000
// enemies: each a walking capsule with its wound (a trigger only bullets meet) and two sensors
// switched off on children, among a few ditches; cold:1 empties the cache before each step as
// the rest of a frame does: what the step's walk over the bodies costs once they no longer fit.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kFieldWidth = 20;
constexpr float kFieldLength = 60;

class Counter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++events; }
  void OnTriggerStay(engine::Collider&) override { ++events; }
  void OnTriggerExit(engine::Collider&) override { ++events; }
  long events = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
  const int movers = static_cast<int>(state.range(0));
  const int triggers = static_cast<int>(state.range(1));
  const int resting = static_cast<int>(state.range(2));
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine.Scenes().Register(0, "Bench", [](engine::Scene&) {});
  engine.Scenes().LoadSceneNow(0);
  engine::Scene& scene = *engine.Scenes().ActiveScene();
  engine::Random::Seed(7);
  std::vector<Counter*> counters;
  for (int i = 0; i < triggers; ++i) {
    engine::SceneObject* o = scene.CreateObject("zone");
    o->transform.SetPosition({(i % 5) * 4.0f - 8, 0, (i / 5) * 6.0f + 3});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 1, 2});
    box->SetTrigger(true);
    counters.push_back(o->AddComponent<Counter>());
  }
  std::vector<engine::Transform*> walkers;
  for (int i = 0; i < movers; ++i) {
    engine::SceneObject* o = scene.CreateObject("enemy");
    o->transform.SetPosition({engine::Random::Range(-kFieldWidth / 2, kFieldWidth / 2), 0.9f,
                              engine::Random::Range(0.0f, kFieldLength)});
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    counters.push_back(o->AddComponent<Counter>());
    walkers.push_back(&o->transform);
  }
  for (int i = 0; i < resting; ++i) {
    const bool onAWalker = i % 2 == 0 && movers > 0;
    engine::SceneObject* o = onAWalker ? scene.CreateObject("sensor", walkers[(i / 2) % movers])
                                       : scene.CreateObject("spare");
    auto* sensor = o->AddComponent<engine::CapsuleCollider>();  // woken, as a pool's copies were once
    sensor->SetTrigger(true);
    if (onAWalker)
      sensor->SetEnabled(false);
    else
      o->SetActive(false);
  }
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  auto walk = [&] {
    for (engine::Transform* t : walkers) {
      glm::vec3 p = t->Position();
      p.z -= 0.08f;  // 4 units a second at the fixed step
      if (p.z < 0) p.z += kFieldLength;
      t->SetPosition(p);
    }
  };
  for (int i = 0; i < 50; ++i) {
    walk();
    world.Step();
  }
  std::size_t overlaps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    walk();
    state.ResumeTiming();
    world.Step();
    overlaps += world.OverlapCount();
  }
  long events = 0;
  for (Counter* c : counters) events += c->events;
  state.counters["overlaps"] = benchmark::Counter(static_cast<double>(overlaps), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(events);
}

// Reads and writes a buffer larger than the cache, as the rest of a frame does between steps.
void EmptyTheCache(std::vector<std::uint64_t>& buffer) {
  for (std::size_t i = 0; i < buffer.size(); i += 8) buffer[i] += i;
  benchmark::ClobberMemory();
}

void BM_PhysicsStepOfAHorde(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  const bool emptyTheCache = state.range(1) != 0;
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine.Scenes().Register(0, "Bench", [](engine::Scene&) {});
  engine.Scenes().LoadSceneNow(0);
  engine::Scene& scene = *engine.Scenes().ActiveScene();
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer)
    if (layer != engine::Layers::Bullet) world.IgnoreLayerCollision(engine::Layers::Wound, layer);
  engine::Random::Seed(7);
  for (int i = 0; i < 20; ++i) {
    engine::SceneObject* ditch = scene.CreateObject("ditch");
    ditch->transform.SetPosition({(i % 4) * 5.0f - 7.5f, 0, (i / 4) * 10.0f + 5});
    auto* box = ditch->AddComponent<engine::BoxCollider>();
    box->SetSize({3, 1, 2});
    box->SetTrigger(true);
    box->SetStatic(true);
  }
  std::vector<engine::Transform*> walkers;
  for (int i = 0; i < enemies; ++i) {
    engine::SceneObject* root = scene.CreateObject("enemy");
    root->SetLayer(engine::Layers::Enemy);
    root->transform.SetPosition({engine::Random::Range(-kFieldWidth / 2, kFieldWidth / 2), 0,
                                 engine::Random::Range(0.0f, kFieldLength)});
    auto* body = root->AddComponent<engine::CapsuleCollider>();
    body->SetRadius(0.3f);
    body->SetHeight(1.8f);
    body->SetCenter({0, 0.9f, 0});
    engine::SceneObject* wound = scene.CreateObject("wound", &root->transform);
    wound->SetLayer(engine::Layers::Wound);
    wound->transform.SetLocalPosition({0, 0.9f, 0});
    auto* volume = wound->AddComponent<engine::SphereCollider>();
    volume->SetRadius(1.0f);
    volume->SetTrigger(true);
    for (const char* name : {"shatter", "queue"}) {
      auto* sensor = scene.CreateObject(name, &root->transform)->AddComponent<engine::SphereCollider>();
      sensor->SetTrigger(true);
      sensor->SetEnabled(false);
    }
    walkers.push_back(&root->transform);
  }
  auto walk = [&] {
    for (engine::Transform* t : walkers) {
      glm::vec3 p = t->Position();
      p.z -= 0.08f;
      if (p.z < 0) p.z += kFieldLength;
      t->SetPosition(p);
    }
  };
  for (int i = 0; i < 50; ++i) {
    walk();
    world.Step();
  }
  std::vector<std::uint64_t> buffer(8u << 20 >> 3);  // 8 MiB
  for (auto _ : state) {
    state.PauseTiming();
    walk();
    if (emptyTheCache) EmptyTheCache(buffer);
    state.ResumeTiming();
    world.Step();
  }
  state.counters["per_enemy"] =
      benchmark::Counter(enemies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["overlaps"] = static_cast<double>(world.OverlapCount());
}

}  // namespace

BENCHMARK(BM_PhysicsStepOfAHorde)
    ->ArgNames({"enemies", "cold"})
    ->ArgsProduct({{100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep)->Args({500, 50, 0})->Args({500, 50, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
