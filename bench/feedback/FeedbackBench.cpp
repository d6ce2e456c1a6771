// A 30-kill moment in the real game scene, headless: thirty enemies of two health in front of
// the castle, hurt (their pips up), then all killed in one frame, while a ditch opens, an enemy
// splashes, one shatters and the gates take a hit. Timed: that frame (the kills with their
// rewards, pips, flashes, bursts, shake, bar and glow) and, separately, a frame half a second
// later, when the merged numbers have risen and their coins fly; each with the renderer's CPU
// half (the scene walk, the particles' quads, the UI's draw list and batches; no GPU). Beside each, the same moment
// with the FeedbackManager taken out of the scene: the difference is what the feedback costs.
// Timed in the thread's processor time.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/GameSceneWorld.h"
#include "bench/support/ThreadClock.h"
#include "engine/core/Engine.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "presentation/feedback/FeedbackManager.h"

namespace {

using benchsupport::ThreadSeconds;

constexpr int kKills = 30;

struct KillMoment : benchsupport::GameSceneWorld {
  std::vector<Enemy*> enemies;

  explicit KillMoment(bool withFeedback) : GameSceneWorld({.level = 3, .seed = 5, .phoneWindow = true}) {
    if (!withFeedback) engine::Destroy(&VellTemplate::FeedbackManager::instance->GetSceneObject());
    Frames(1);
  }

  // Untimed: thirty in a band before the castle, each hit once.
  void Stand() {
    auto* level = VellTemplate::LevelManager::instance;
    EnemySpawner* spawner = level->levelData->enemySpawner.Get();
    enemies.clear();
    for (int i = 0; i < kKills; ++i) {
      Enemy* enemy = spawner->TakeFromPool();
      enemy->GetTransform().SetPosition({-7.25f + 0.5f * static_cast<float>(i % 30), 0, 12 + 1.5f * static_cast<float>(i / 30)});
      enemy->Activate();
      enemy->maxHealth = enemy->health = 2;
      level->enemyList.emplace_back(enemy);
      enemies.push_back(enemy);
    }
    Frames(1);
    for (Enemy* enemy : enemies) enemy->GetShot(1);
    Frames(1);
  }

  // The moment itself: what the game does in that frame, then the frame.
  void Strike() {
    for (Enemy* enemy : enemies) enemy->GetShot(enemy->maxHealth);
    if (auto* feedback = VellTemplate::FeedbackManager::instance) {
      feedback->Dug({0, 0, 14});
      feedback->Splashed({2, -0.5f, 16});
      feedback->Shattered({-2, 0, 13});
      feedback->GateHit(4, 5);
    }
    Frames(1);
    Submit();
  }
};

// range(0): 1 with the feedback, 0 without; range(1): 0 the kill frame, 1 a frame 0.5 s later.
void BM_ThirtyKillMoment(benchmark::State& state) {
  KillMoment run(state.range(0) != 0);
  const bool later = state.range(1) != 0;
  long shown = 0;
  for (auto _ : state) {
    run.Stand();
    double start = ThreadSeconds();
    run.Strike();
    if (later) {
      run.Frames(29);
      start = ThreadSeconds();
      run.Frames(1);
      run.Submit();
    }
    state.SetIterationTime(ThreadSeconds() - start);
    if (const auto* feedback = VellTemplate::FeedbackManager::instance)
      shown += feedback->rewards->ShownNumbers() + feedback->rewards->FlyingCoins();
    run.Frames(120);  // everything settles, the dead go back to the pool
  }
  state.counters["numbersAndCoins"] = benchmark::Counter(static_cast<double>(shown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThirtyKillMoment)
    ->ArgNames({"feedback", "later"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
