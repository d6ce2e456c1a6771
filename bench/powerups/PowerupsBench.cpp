// The power-ups' biggest moments in the real game scene, headless, among a horde of 300 living
// enemies spread over the field (too tough to die, the wall too strong to fall; level 12, so that
// every power-up is unlocked):
//  - one frame while the lava rock rolls and a full meteor rain falls (the frames from 0.8 s to
//    2.8 s after both were bought, when the rain's particles have filled the air);
//  - one frame of the missile launcher's salvo (from the first missile's launch to 2 s after
//    the last one's blast).
// Each frame counts everything the scene does in it: enemies, agents, physics, particles, tweens;
// the same frames without a power-up are measured beside them.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/support/GameSceneWorld.h"
#include "engine/core/Engine.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/powerups/Missile.h"
#include "game/powerups/MissileLauncher.h"
#include "game/powerups/PowerupManager.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"

namespace {

using VellTemplate::LevelManager;

using benchsupport::kFrame;
constexpr int kHorde = 300;

struct GameRun : benchsupport::GameSceneWorld {
  std::vector<Enemy*> horde;

  GameRun() : GameSceneWorld({.level = 12, .seed = 11}) {
    StartWithAStrongWall();
    horde = SpawnToughHorde(kHorde);
    SendUpTheField();
    UpgradeManager::Instance->ChangeMoneyAmount(100000000);
  }
  void FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 60 * 30 && !done(); ++i) engine->Frame(kFrame);
  }

  // The horde back over the whole field, walking down it again.
  void SendUpTheField() {
    for (std::size_t i = 0; i < horde.size(); ++i) {
      const float x = -15.0f + static_cast<float>(i % 25) * 1.25f;
      const float z = 56.0f - static_cast<float>(i / 25) * 3.0f;
      horde[i]->navMeshAgent->Warp({x, 0, z});
      horde[i]->FindTarget();
    }
    Frames(30);
  }
};

// Times `frames` frames of each round that `setUp` prepares; the rest of a round runs untimed.
void TimeRounds(benchmark::State& state, GameRun& run, int frames, const std::function<void()>& setUp) {
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      setUp();
      left = frames;
      state.ResumeTiming();
    }
    run.engine->Frame(kFrame);
    --left;
  }
}

// The same horde and rounds with no power-up: what the power-ups add is the difference.
void BM_Frame300EnemiesWithoutPowerups(benchmark::State& state) {
  GameRun run;
  TimeRounds(state, run, 120, [&] {
    run.Frames(240);
    run.SendUpTheField();
    run.Frames(48);
  });
}

void BM_FrameLavaRockAndMeteorRain300Enemies(benchmark::State& state) {
  GameRun run;
  PowerupManager& powerups = *PowerupManager::Instance;
  int particles = 0;
  TimeRounds(state, run, 120, [&] {
    run.FramesUntil([&] { return !powerups.isLavaRockActive && !powerups.isMeteorRainActive; });
    run.SendUpTheField();
    powerups.ActivateLavaRock();
    powerups.ActivateMeteorRain();
    run.Frames(48);
    particles = static_cast<int>(powerups.meteor->ParticleCount());
  });
  state.counters["meteors_in_the_air"] = particles;
}

void BM_FrameMissileSalvo300Enemies(benchmark::State& state) {
  GameRun run;
  PowerupManager& powerups = *PowerupManager::Instance;
  MissileLauncher& launcher = *powerups.missileLauncher;
  TimeRounds(state, run, 165, [&] {
    run.FramesUntil([&] { return !powerups.isMissileLauncherActive; });
    run.SendUpTheField();
    powerups.ActivateMissileLauncher();
    run.FramesUntil([&] { return !launcher.missiles.front()->GetTransform().Parent(); });
  });
}

}  // namespace

BENCHMARK(BM_Frame300EnemiesWithoutPowerups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLavaRockAndMeteorRain300Enemies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMissileSalvo300Enemies)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
