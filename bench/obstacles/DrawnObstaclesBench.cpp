// Sandbags in the real game scene, headless: one frame of level 2 with 300 living enemies
// walking at the base (too tough for the guard's bullets, the wall too strong for them), with
// 40 standing sandbag segments in two lines across the field (Arg 1) or none (Arg 0). With the
// lines the horde is held at them and queues behind them: the segments' triggers, effect areas,
// the queue sensors and the holds are what the difference costs. The horde is sent back up the
// field every 8 s, the segments stand throughout.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/GameSceneWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"

namespace {

using VellTemplate::LevelManager;

using benchsupport::kFrame;
constexpr int kHorde = 300;
constexpr int kSegmentsPerLine = 20;
constexpr int kFramesPerCrossing = 8 * 60;

struct HordeRun : benchsupport::GameSceneWorld {
  std::vector<Enemy*> horde;

  HordeRun() {
    StartWithAStrongWall();
    horde = SpawnToughHorde(kHorde);
  }
  // Two lines of segments across the road, under the holder of standing segments, live as
  // placed ones are.
  void StandLines() {
    engine::Scene& scene = *engine->Scenes().ActiveScene();
    engine::SceneObject* standing = scene.Find("EndGenerateItemsParent");
    const engine::SceneObject& made = *ObstacleManager::Instance->sandBag;
    for (float z : {30.0f, 40.0f})
      for (int i = 0; i < kSegmentsPerLine; ++i) {
        engine::SceneObject* segment = engine::Instantiate(made, &standing->transform);
        segment->transform.SetPosition({-11.0f + 1.1f * static_cast<float>(i), 0, z});
        segment->transform.SetEulerAngles({0, 90, 0});
        segment->GetComponent<engine::Collider>()->SetEnabled(true);
      }
  }
  void SendUpTheField() {
    for (std::size_t i = 0; i < horde.size(); ++i) {
      const float x = -18.0f + static_cast<float>(i % 30) * 1.2f;
      const float z = 60.0f - static_cast<float>(i / 30) * 1.2f;
      horde[i]->navMeshAgent->Warp({x, 0, z});
      horde[i]->FindTarget();
    }
  }
};

void BM_FrameWithStandingSegments(benchmark::State& state) {
  HordeRun run;
  if (state.range(0) != 0) run.StandLines();
  run.SendUpTheField();
  run.Frames(5 * 60);  // the horde reaches the lines and queues
  int frames = 0;
  for (auto _ : state) {
    run.engine->Frame(kFrame);
    if (++frames % kFramesPerCrossing == 0) {
      state.PauseTiming();
      run.SendUpTheField();
      run.Frames(5 * 60);
      state.ResumeTiming();
    }
  }
  int held = 0;
  for (Enemy* e : run.horde) held += e->IsHeld();
  state.counters["held"] = held;
}
BENCHMARK(BM_FrameWithStandingSegments)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
