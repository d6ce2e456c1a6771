// Sandbags in the real game scene, headless: one frame of level 2 with 300 living enemies
// walking at the base (too tough for the guard's bullets, the wall too strong for them), with
// 40 standing sandbag segments in two lines across the field (Arg 1) or none (Arg 0). With the
// lines the horde is held at them and queues behind them: the segments' triggers, effect areas,
// the queue sensors and the holds are what the difference costs. The horde is sent back up the
// field every 8 s, the segments stand throughout.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"

namespace {

using VellTemplate::LevelManager;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHorde = 300;
constexpr int kSegmentsPerLine = 20;
constexpr int kFramesPerCrossing = 8 * 60;

struct HordeRun {
  std::unique_ptr<engine::Engine> engine;
  std::vector<Enemy*> horde;

  HordeRun() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt("level", 2);
    engine::Random::Seed(11);
    VellTemplate::GameManager::sceneLevel.reset();
    engine = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine);
    engine->Scenes().Register(kLoadingSceneIndex, "Loading", BuildLoadingScene);
    engine->Scenes().Register(kGameSceneIndex, "Game", [](engine::Scene& s) { BuildGameScene(s); });
    engine->Scenes().LoadSceneNow(kGameSceneIndex);
    Frames(2);
    LevelManager::instance->StartGame();
    LevelManager::instance->levelData->allyBase->GetComponent<AllyBase>()->health = 1e9f;
    LevelData& data = *LevelManager::instance->levelData;
    data.enemySpawner->StopAllRoutines();
    data.remainingEnemyAmount = 100000;
    for (int i = 0; i < kHorde; ++i) data.enemySpawner->SpawnEnemy();
    Frames(2);
    for (const auto& e : LevelManager::instance->enemyList) {
      e->health = e->maxHealth = 1000000;
      horde.push_back(e.Get());
    }
  }
  ~HordeRun() {
    engine.reset();
    engine::Input::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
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
