// The enemies in the real game scene, headless:
//  - one frame of a level with 300 living enemies walking on their agents towards the base
//    (sent back up the field every 8 s so that the measure stays on a moving horde). Level 2:
//    level 1 pauses for its digging lesson. The guard shoots, but nobody dies: the horde is
//    made too tough for its bullets, and the wall too strong for the horde;
//  - a whole level 26 (250 kills, the giant last) from the start press to the saved level,
//    every enemy shot through its scripted GetShot as it appears. Its counter `x_realtime` is
//    game seconds simulated per second of wall time, from the start press on; `boot_ms` is the
//    scene's load before it (HUD, spawners, the level's pool);
//  - the same frame as the first at 100, 300 and 1,000 living enemies, alone (submit:0) and
//    ending with the render submission the window makes (submit:1: the scene's and the UI's
//    draw lists; the GPU left out): `per_enemy` shows how the cost grows with the horde;
//  - a natural level 26: five guards at guard level 30 play it out alone (nobody is killed by
//    hand), for random seeds 1 to 3. `x_realtime` as above, until the level is won or lost;
//    `x_cputime` the same against the thread's processor time (steadier on a busy machine);
//  - the same level (seed 1) with a script's `until` checked before each frame, as the script
//    runner does: none, one on a preference, one on a component's field.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>
#include <cstdint>
#include <memory>
#include <vector>

#include "automation/BotFinger.h"
#include "automation/BotPlay.h"
#include "automation/BotPolicy.h"
#include "automation/BotScreen.h"
#include "automation/EngineContext.h"
#include "automation/text/Evaluator.h"
#include "automation/text/ExpressionParser.h"
#include "bench/support/GameSceneWorld.h"
#include "bench/support/ThreadClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/Enemy.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"

namespace {

using VellTemplate::LevelManager;
using benchsupport::GameSceneWorld;
using benchsupport::ThreadSeconds;
using benchsupport::kFrame;

constexpr int kHorde = 300;
constexpr int kFramesPerCrossing = 8 * 60;

void SendUpTheField(std::vector<Enemy*>& horde) {
  for (std::size_t i = 0; i < horde.size(); ++i) {
    const float x = -18.0f + static_cast<float>(i % 30) * 1.2f;
    const float z = 60.0f - static_cast<float>(i / 30) * 1.2f;
    horde[i]->navMeshAgent->Warp({x, 0, z});
    horde[i]->FindTarget();
  }
}

void FrameWithLivingEnemies(benchmark::State& state, int size, bool submitRender = false) {
  GameSceneWorld run({.submitRender = submitRender});
  run.StartWithAStrongWall();
  std::vector<Enemy*> horde = run.SpawnToughHorde(size);
  SendUpTheField(horde);
  run.Frames(30);
  int frames = 0;
  for (auto _ : state) {
    run.engine->Frame(kFrame);
    if (++frames % kFramesPerCrossing == 0) {
      state.PauseTiming();
      SendUpTheField(horde);
      run.Frames(30);
      state.ResumeTiming();
    }
  }
  int living = 0;
  for (const auto& e : LevelManager::instance->enemyList) living += e && !e->isDying;
  state.counters["living"] = living;
  state.counters["renderers"] = run.drawList.stats.renderers;
}

void BM_Frame300LivingEnemies(benchmark::State& state) { FrameWithLivingEnemies(state, kHorde); }

void BM_FrameWithLivingEnemies(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  FrameWithLivingEnemies(state, size, state.range(1) != 0);
  // Seconds of a frame per living enemy.
  state.counters["per_enemy"] =
      benchmark::Counter(size, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Level26ShotAsTheySpawn(benchmark::State& state) {
  double simulated = 0, wall = 0, boot = 0;
  int kills = 0;
  for (auto _ : state) {
    const auto booting = std::chrono::steady_clock::now();
    GameSceneWorld run({.level = 26, .seed = 11});
    boot += std::chrono::duration<double>(std::chrono::steady_clock::now() - booting).count();
    const double start = engine::Time::GameTime();
    const auto began = std::chrono::steady_clock::now();
    LevelManager::instance->StartGame();
    for (int frame = 0; frame < 60 * 60 * 10 && engine::Prefs::GetInt("level", 0) != 27; ++frame) {
      const std::vector<engine::Ref<Enemy>> living = LevelManager::instance->enemyList;
      for (const auto& e : living)
        if (e) e->Invoke("GetShot", {engine::Value{100.0}});
      run.engine->Frame(kFrame);
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    simulated += engine::Time::GameTime() - start;
    kills = LevelManager::instance->KilledEnemyAmount();
    if (engine::Prefs::GetInt("level", 0) != 27) state.SkipWithError("level 26 was not won");
  }
  state.counters["kills"] = kills;
  state.counters["game_seconds"] = simulated / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
  state.counters["boot_ms"] = 1000 * boot / static_cast<double>(state.iterations());
}

// Who plays a natural level 26 beside the five guards at guard level 30.
enum class Player {
  // Nobody: the guards alone (since the tuning they lose it in about half a minute).
  None,
  // The full balance bot, as a player would: it sees the screen and touches it through one
  // finger a reaction time later (digs, freezes, lines, the balloon, power-ups); the energy
  // upgrade at its top.
  Bot,
};

// Plays a natural level 26 (nobody killed by hand); `beforeFrame` runs before each frame.
template <class BeforeFrame>
void NaturalLevel26(benchmark::State& state, std::uint32_t seed, Player player, BeforeFrame beforeFrame) {
  constexpr int kGuardsLevel = 30;
  constexpr int kEnergyLevel = 9;
  double simulated = 0, wall = 0, cpu = 0;
  int kills = 0, won = 0;
  for (auto _ : state) {
    GameSceneWorld run({.level = 26,
                        .seed = seed,
                        .guardsLevel = kGuardsLevel,
                        .energyLevel = player == Player::Bot ? kEnergyLevel : 0,
                        .phoneWindow = true});
    automation::BotScreen screen(*run.engine);
    automation::BotFinger finger({}, seed * 7919u + 17u);
    automation::BotPlay bot(automation::BotPolicy::Full, screen, finger, 26, 0);
    const double start = engine::Time::GameTime();
    const auto began = std::chrono::steady_clock::now();
    const double cpuBegan = ThreadSeconds();
    LevelManager::instance->StartGame();
    for (int frame = 0; frame < 60 * 60 * 10 && !LevelManager::instance->IsGameEnded(); ++frame) {
      beforeFrame(*run.engine, frame);
      if (player == Player::Bot) {
        bot.Think(engine::Time::UnscaledTime());
        finger.Frame(engine::Time::UnscaledTime());
      }
      run.engine->Frame(kFrame);
    }
    cpu += ThreadSeconds() - cpuBegan;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    simulated += engine::Time::GameTime() - start;
    kills = LevelManager::instance->KilledEnemyAmount();
    won = LevelManager::instance->levelData->allyBase->GetComponent<AllyBase>()->health > 0;
    if (!LevelManager::instance->IsGameEnded())
      state.SkipWithError(fmt::format("level 26 did not end in 10 minutes ({} kills, {} enemies left, {} walking)",
                                      kills, LevelManager::instance->levelData->remainingEnemyAmount,
                                      LevelManager::instance->enemyList.size()).c_str());
  }
  state.counters["kills"] = kills;
  state.counters["won"] = won;
  state.counters["game_seconds"] = simulated / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
  state.counters["x_cputime"] = cpu > 0 ? simulated / cpu : 0;
}

void BM_NaturalLevel26(benchmark::State& state) {
  NaturalLevel26(state, static_cast<std::uint32_t>(state.range(0)), Player::Bot, [](engine::Engine&, int) {});
}

void BM_NaturalLevel26GuardsAlone(benchmark::State& state) {
  NaturalLevel26(state, static_cast<std::uint32_t>(state.range(0)), Player::None, [](engine::Engine&, int) {});
}

// The condition never holds during the level, so it is checked on every frame.
void BM_NaturalLevel26WithUntil(benchmark::State& state) {
  const char* conditions[] = {"", "pref.level == 99", "LevelManager._killedEnemyAmount == 999"};
  const std::string condition = conditions[state.range(0)];
  const auto parsed = automation::ExpressionParser::Parse(condition.empty() ? "1 == 1" : condition);
  automation::EngineContext context;
  bool held = false;
  NaturalLevel26(state, 1, Player::Bot, [&](engine::Engine& engine, int frame) {
    if (condition.empty()) return;
    if (frame == 0) context.SetEngine(&engine);
    held |= automation::Evaluator::Evaluate(*parsed.expression, context).holds;
  });
  if (held) state.SkipWithError("the condition held during the level");
}

}  // namespace

BENCHMARK(BM_Frame300LivingEnemies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level26ShotAsTheySpawn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FrameWithLivingEnemies)
    ->ArgsProduct({{100, 300, 1000}, {0, 1}})
    ->ArgNames({"enemies", "submit"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaturalLevel26)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NaturalLevel26GuardsAlone)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NaturalLevel26WithUntil)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
