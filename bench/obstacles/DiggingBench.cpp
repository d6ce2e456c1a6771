// Digging in the real game scene, headless:
//  - the dig ray: the camera's ray through a screen point against the "Ditch" layer, as a held
//    press casts it every frame, over the level's 33 spots, the rest of the field present;
//  - one frame of level 2 while a finger stays down and slides to another spot every frame
//    (energy topped up, so every spot it meets closed is dug: all 33 sink, wait and rise in
//    turn), beside the same frame with no finger down: the difference is what digging costs a
//    frame. Ten seconds of game from a second after the start, before the first enemies come
//    near, so both runs hold the same field.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/GameSceneWorld.h"
#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/obstacles/Ditch.h"
#include "game/obstacles/Energy.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/state/LevelManager.h"

namespace {

using benchsupport::kFrame;
constexpr int kTouch = 1;

struct DiggingRun : benchsupport::GameSceneWorld {
  std::vector<glm::vec2> spots;  // the spots' centres on the screen

  DiggingRun() : GameSceneWorld({.level = 2, .seed = 5, .phoneWindow = true}) {
    VellTemplate::LevelManager::instance->StartGame();
    Frames(60);
    ObstacleManager::Instance->OnClick_ActivateDitch();
    const engine::Camera* camera = engine::Camera::Main();
    for (Ditch* ditch : engine->FindComponents<Ditch>())
      spots.emplace_back(camera->WorldToScreenPoint(ditch->GetTransform().Position()));
  }
};

void BM_DigRay(benchmark::State& state) {
  DiggingRun run;
  const engine::Camera* camera = engine::Camera::Main();
  const engine::LayerMask mask = engine::LayerMask::Of(engine::Layers::Ditch);
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(run.spots[i++ % run.spots.size()]),
                                              ObstacleManager::kDigRayLength, mask);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DigRay);

void BM_FrameWithSlidingFinger(benchmark::State& state) {
  DiggingRun run;
  const bool pressing = state.range(0) != 0;
  if (pressing) engine::Input::QueuePointer({engine::PointerPhase::Down, kTouch, run.spots[0]});
  Energy* energy = ObstacleManager::Instance->energy.Get();
  std::size_t i = 0;
  for (auto _ : state) {
    if (pressing) engine::Input::QueuePointer({engine::PointerPhase::Move, kTouch, run.spots[++i % run.spots.size()]});
    energy->ChangeEnergy(energy->maxEnergy);
    run.engine->Frame(kFrame);
  }
  int open = 0;
  for (Ditch* ditch : run.engine->FindComponents<Ditch>()) open += !ditch->CanBeDigged();
  state.counters["open_ditches"] = open;
}
BENCHMARK(BM_FrameWithSlidingFinger)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
