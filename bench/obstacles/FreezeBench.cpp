// The freeze's wall in the real game scene, headless: 300 enemies of level 2 stand in a band
// across the field, and the physics step in which the wall moves onto them is timed: the
// overlaps found, 300 trigger contacts dispatched, and every enemy freezing itself (colliders
// swapped, agent stopped, pose held, frost effect shown, ice material, its thaw scheduled).
// Beside it, the same step with the wall moving over bare ground. Between two timed steps the
// enemies thaw, a frame runs and they are put back in the band, untimed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/support/GameSceneWorld.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/state/LevelManager.h"

namespace {

using benchsupport::kFrame;
constexpr int kColumns = 30, kRows = 10;
constexpr float kBandZ = 40;
constexpr float kAwayZ = 28;  // clear of the band by more than the wall's depth

struct SweepRun : benchsupport::GameSceneWorld {
  std::vector<Enemy*> enemies;
  engine::SceneObject* wall = nullptr;

  SweepRun() : GameSceneWorld({.level = 2, .seed = 5, .phoneWindow = true}) {
    auto* level = VellTemplate::LevelManager::instance;
    EnemySpawner* spawner = level->levelData->enemySpawner.Get();
    for (int i = 0; i < kColumns * kRows; ++i) {
      Enemy* enemy = spawner->TakeFromPool();
      enemy->GetTransform().SetPosition(Spot(i));
      enemy->Activate();
      level->enemyList.emplace_back(enemy);
      enemies.push_back(enemy);
    }
    Frames(1);  // their first frames: they subscribe and take their animators
    Restand();
    wall = ObstacleManager::Instance->freezeActivator.Get();
    wall->SetActive(true);
  }

  static glm::vec3 Spot(int i) {
    return {-11.6f + 0.8f * static_cast<float>(i % kColumns), 0, kBandZ - 0.9f + 0.2f * static_cast<float>(i / kColumns)};
  }
  // Back into the band, which the crowd spreads a little in every frame.
  void Restand() {
    for (int i = 0; i < kColumns * kRows; ++i) enemies[static_cast<std::size_t>(i)]->GetTransform().SetPosition(Spot(i));
  }
  void PlaceWall(float z) { wall->transform.SetPosition({0, 0, z}); }
  int Frozen() const {
    int n = 0;
    for (const Enemy* enemy : enemies) n += enemy->IsFrozen();
    return n;
  }
};

void BM_SweepStep(benchmark::State& state) {
  SweepRun run;
  const bool ontoTheBand = state.range(0) != 0;
  engine::PhysicsWorld& physics = run.engine->Service<engine::PhysicsWorld>();
  long frozen = 0;
  for (auto _ : state) {
    for (Enemy* enemy : run.enemies) enemy->OnDeactivateFreeze();
    run.PlaceWall(kAwayZ);
    run.Frames(1);  // the stopped thaws are cleared away, as in play
    run.Restand();
    physics.Step();  // the last contacts end here, untimed
    run.PlaceWall(ontoTheBand ? kBandZ : kAwayZ + 1);
    const auto start = std::chrono::steady_clock::now();
    physics.Step();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    frozen += run.Frozen();
  }
  state.counters["frozen"] = benchmark::Counter(static_cast<double>(frozen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SweepStep)->Arg(0)->Arg(1)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
