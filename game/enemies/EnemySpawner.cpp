/*
 * Feeds enemies into a level from a pool of hidden copies. Start settles the spawn interval, fills
 * the pool and subscribes to the level's start event, which launches the SpawnEnemies routine. The
 * routine takes a copy, places it and waits, repeating while the remainingEnemyAmount it read
 * before the spawn was above zero, unless a boss takes the last place. Placing lowers that shared
 * count and adds the enemy to the level manager's enemyList; LeaveToPool queues an enemy for
 * reuse.
 */
#include "game/enemies/EnemySpawner.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/camera/CameraManager.h"

using VellTemplate::LevelManager;

namespace {

constexpr float kLevelStep = 0.04f;
constexpr float kMinInterval = 0.1f;

int CurrentLevel() { return VellTemplate::GameManager::instance ? VellTemplate::GameManager::instance->level : 1; }

glm::quat Yaw(float degrees) { return engine::EulerToQuat({0, degrees, 0}); }

LevelData* Data() {
  LevelManager* level = LevelManager::instance;
  return level && level->levelData ? level->levelData.Get() : nullptr;
}

}  // namespace

// Each level takes 0.04 s off the base: a base of 1 gives 0.6 at level 10, while level 30 would
// give -0.2 and is raised to the 0.1 floor.
float EnemySpawner::SpawnIntervalFor(float baseInterval, int level) {
  // Past level 25 every base of 1 s or less is at the floor; clamping keeps the product finite.
  const double l = std::clamp(static_cast<double>(level), -1e6, 1e6);
  return static_cast<float>(std::max(static_cast<double>(baseInterval) - kLevelStep * l, double{kMinInterval}));
}

void EnemySpawner::Start() {
  const LevelManager* level = LevelManager::instance;
  // The result replaces the base value in the same field, so this must run once: at level 5 a base
  // of 1 becomes 0.8, and a second pass would make it 0.6. The creative interval skips both the
  // level step and the floor.
  spawnInterval = level && level->isCreativeActive ? creativeSpawnInterval
                                                   : SpawnIntervalFor(spawnInterval, CurrentLevel());
  CreateEnemyPool();
  if (LevelManager* manager = LevelManager::instance) manager->startEvent.Subscribe(this, [this] { OnGameStart(); });
}

void EnemySpawner::OnGameStart() { StartRoutine(SpawnEnemies()); }

void EnemySpawner::CreateEnemyPool() {
  enemyPool.clear();
  if (enemyPrefabs.empty() && poolCapacity > 0)
    engine::Log::Warning("EnemySpawner \"{}\": enemyPrefabs is empty; the pool stays empty", GetSceneObject().Name());
  const glm::quat facing = Yaw(kEnemyYaw);
  for (int i = 0; i < poolCapacity; ++i) {
    Enemy* enemy = MakePooledCopy(GetTransform().Position(), facing);
    // A null copy means there are no kinds or an empty entry was drawn. Filling stops there, which
    // can leave fewer than poolCapacity enemies; TakeFromPool makes new copies once the queue runs
    // dry.
    if (!enemy) break;
    enemyPool.emplace_back(enemy);
  }
}

Enemy* EnemySpawner::MakePooledCopy(glm::vec3 at, glm::quat rotation) {
  if (enemyPrefabs.empty()) return nullptr;
  const EnemyTemplateRef& kind = enemyPrefabs[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(enemyPrefabs.size())))];
  if (!kind) {
    engine::Log::Warning("EnemySpawner \"{}\": an entry of enemyPrefabs is empty", GetSceneObject().Name());
    return nullptr;
  }
  Enemy* enemy = kind->Instantiate(GetSceneObject().GetScene(), at, rotation);
  // Instantiate returns an active copy at full size. Hiding and shrinking it only now gives it the
  // state LeaveToPool leaves behind, so new and returned enemies reach TrySpawnEnemy alike.
  enemy->GetSceneObject().SetActive(false);
  enemy->GetTransform().SetLocalScale(glm::vec3(0));
  return enemy;
}

Enemy* EnemySpawner::TakeFromPool() {
  while (!enemyPool.empty()) {
    engine::Ref<Enemy> head = enemyPool.front();
    enemyPool.pop_front();
    if (head) return head.Get();
  }
  // An empty queue never skips a spawn: a new copy joins, and the pool grows when it comes back.
  // It is made on the spawn line like the pool's own copies: its agent joins the crowd the moment
  // it is made, and the base's end of the field is off the walkable ground.
  return MakePooledCopy(GetTransform().Position(), Yaw(kEnemyYaw));
}

engine::Routine EnemySpawner::SpawnEnemies() {
  const float interval = spawnInterval;  // fixed for the whole level
  while (true) {
    // The count is read afresh each round because Place lowers it. With a count of 3 and a boss
    // set, the reads of 3 and 2 bring regular enemies, and the read of 1 brings the boss and ends
    // the routine.
    const LevelData* data = Data();
    const int remaining = data ? data->remainingEnemyAmount : 0;
    if (remaining == 1 && bossPrefab) {
      SpawnBoss();
      co_return;
    }
    if (!TrySpawnEnemy()) co_return;  // logged: nothing to spawn this level
    if (remaining <= 0) co_return;
    co_await engine::Wait(interval);
  }
}

void EnemySpawner::SpawnEnemy() { TrySpawnEnemy(); }

bool EnemySpawner::TrySpawnEnemy() {
  Enemy* enemy = TakeFromPool();
  if (!enemy) {
    engine::Log::Warning("EnemySpawner \"{}\": no enemy kind to spawn", GetSceneObject().Name());
    return false;
  }
  const glm::vec3 line = GetTransform().Position();
  const float u = engine::Random::Range(-kSpawnHalfWidth, kSpawnHalfWidth);
  // The position is set before Activate, while the enemy is still hidden. Only x varies: a line at
  // x = 5 spawns between -5 and 15, and the spawner's own height is ignored.
  enemy->GetTransform().SetPosition({line.x + u, kSpawnHeight, line.z});
  enemy->Activate();
  Place(*enemy);
  return true;
}

// Needs bossPrefab to be set, since it is dereferenced below; SpawnEnemies and Invoke both test it
// before calling. Without a boss spawn point in the level data the boss appears at the spawner
// itself.
void EnemySpawner::SpawnBoss() {
  const LevelData* data = Data();
  const glm::vec3 point = data && data->bossSpawnPoint ? data->bossSpawnPoint->transform.Position()
                                                       : GetTransform().Position();
  Enemy* boss = bossPrefab->Instantiate(GetSceneObject().GetScene(), {point.x, kSpawnHeight, point.z}, Yaw(kBossYaw));
  boss->ArrangeBossHealth();
  boss->Activate();
  Place(*boss);
  if (auto* camera = VellTemplate::CameraManager::instance) camera->ActivateBossView();
}

void EnemySpawner::Place(Enemy& enemy) {
  if (LevelData* data = Data()) data->remainingEnemyAmount -= 1;
  if (LevelManager* level = LevelManager::instance) level->enemyList.emplace_back(&enemy);
}

void EnemySpawner::LeaveToPool(Enemy* enemy) {
  if (!enemy) return;
  // Listeners are told before the enemy is hidden and shrunk here. Call this once per death, as a
  // second call would queue the same enemy twice.
  if (LevelManager* level = LevelManager::instance) level->onEnemyDied.Invoke(enemy);
  enemy->GetSceneObject().SetActive(false);
  enemy->GetTransform().SetLocalScale(glm::vec3(0));
  enemyPool.emplace_back(enemy);
}

void EnemySpawner::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, poolCapacity, spawnInterval, creativeSpawnInterval, enemyPrefabs, bossPrefab, enemyPool);
}

bool EnemySpawner::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(OnGameStart, CreateEnemyPool, SpawnEnemy)
             .On("SpawnBoss", [this] { if (bossPrefab) SpawnBoss(); })
         || Component::Invoke(method, args);
}
