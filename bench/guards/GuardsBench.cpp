// The guards' share of a busy level, headless:
//  - one frame of a field with the whole roster (five guards at their posts, shooting every
//    0.5 s, the last guard level) and 100 tough enemies standing in their sensors: target
//    choice, the shooting rhythm, the shoot clips, the pool and every bullet in flight, plus the
//    physics step that feeds the sensors; beside it the same field without guards;
//  - one target choice of a guard whose sensor lists 200 enemies, all marked by other guards:
//    the whole list is scanned and nothing qualifies (a choice that succeeds stops no sooner).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyTemplate.h"
#include "game/guards/Guard.h"
#include "game/guards/PoolManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "scenes/GuardsBuilder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Field {
  std::unique_ptr<engine::Engine> engine;
  engine::Scene* scene = nullptr;
  std::vector<Guard*> guards;
  std::vector<Enemy*> enemies;

  Field(int guardCount, int enemyCount) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::DeleteAll();
    engine::Random::Seed(5);
    engine = std::make_unique<engine::Engine>();
    engine->Scenes().Register(0, "Field", [this](engine::Scene& s) {
      scene = &s;
      s.CreateObject("GameManager")->AddComponent<VellTemplate::GameManager>();
      s.CreateObject("LevelManager")->AddComponent<VellTemplate::LevelManager>();
      auto* upgrades = s.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
      upgrades->guardsUpgradeCosts = {100};
      upgrades->guardShootingIntervals = {0.5f};
      auto* pool = s.CreateObject("PoolManager")->AddComponent<PoolManager>();
      pool->bulletPrefab = [](engine::Scene& in) { return MakeBullet(in); };
    });
    engine->Scenes().LoadSceneNow(0);
    const glm::vec3 posts[] = {{0, 0, 4}, {-6, 0, 4}, {6, 0, 4}, {-10, 0, 5}, {10, 0, 5}};
    for (int i = 0; i < guardCount; ++i)
      guards.push_back(MakeGuard(*scene, "Guard" + std::to_string(i), GuardPost{posts[i % 5], {0, 0, 0}, 3, 14}));
    EnemyTemplate kind;
    kind.maxHealth = 1000000;
    for (int i = 0; i < enemyCount; ++i) {
      const glm::vec3 at(-12.0f + static_cast<float>(i % 20) * 1.25f, 0, 9.0f + static_cast<float>(i / 20) * 1.25f);
      Enemy* enemy = kind.Instantiate(*scene, at, glm::quat(1, 0, 0, 0));
      enemy->Activate();
      enemy->navMeshAgent->SetEnabled(false);
      engine::Tweens::Kill(enemy->GetTransform());
      enemy->GetTransform().SetLocalScale(glm::vec3(1));
      enemies.push_back(enemy);
    }
    Frames(120);  // every guard has chosen and the pool has grown to its working size
  }
  ~Field() { engine.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
};

// Arguments: guards, enemies. The run without guards is the field's own cost.
void BM_GuardsFrame(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) field.Frames(1);
  state.counters["bullets"] = static_cast<double>(PoolManager::Instance->BulletCount());
}
BENCHMARK(BM_GuardsFrame)->Args({0, 100})->Args({5, 100})->Unit(benchmark::kMicrosecond);

void BM_FindTargetOverAMarkedCrowd(benchmark::State& state) {
  Field field(1, 0);
  Guard& guard = *field.guards[0];
  guard.SetEnabled(false);
  EnemyTemplate kind;
  for (int i = 0; i < 200; ++i) {
    Enemy* enemy = kind.Instantiate(*field.scene, {static_cast<float>(i % 20), 0, 20.0f + static_cast<float>(i / 20)},
                                    glm::quat(1, 0, 0, 0));
    enemy->navMeshAgent->SetEnabled(false);
    enemy->isTargeted = true;
    guard.nearbyEnemies.emplace_back(enemy);
  }
  for (auto _ : state) {
    guard.FindTarget();
    benchmark::DoNotOptimize(guard.Target());
  }
}
BENCHMARK(BM_FindTargetOverAMarkedCrowd)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
