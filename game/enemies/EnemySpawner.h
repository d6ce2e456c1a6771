#pragma once
// EnemySpawner: a spawn line of the battlefield. LevelData switches on the one that plays the
// level; that one fills a pool of inactive enemies when its first frame begins and, from the
// level's start on, places one every spawn interval at a random point of its line until the
// level's count is used up. On a boss level the last one is the boss. Dead enemies come back
// through LeaveToPool and are spawned again.
#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/enemies/EnemyTemplate.h"

class Enemy;

class EnemySpawner : public engine::Component {
 public:
  static constexpr float kSpawnHeight = 0.03770447f;
  static constexpr float kSpawnHalfWidth = 10;  // along world x
  static constexpr float kEnemyYaw = 180;
  static constexpr float kBossYaw = 160;

  int poolCapacity = 10;
  float spawnInterval = 1;
  float creativeSpawnInterval = 0.1f;
  std::vector<EnemyTemplateRef> enemyPrefabs;
  EnemyTemplateRef bossPrefab;
  std::deque<engine::Ref<Enemy>> enemyPool;

  // max(base − 0.04 × L, 0.1).
  static float SpawnIntervalFor(float baseInterval, int level);

  void OnGameStart();
  void CreateEnemyPool();
  Enemy* TakeFromPool();
  engine::Routine SpawnEnemies();
  void SpawnEnemy();
  void SpawnBoss();
  void LeaveToPool(Enemy* enemy);

  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  // A copy of a uniformly chosen regular kind, inactive at scale zero; nullptr without kinds.
  Enemy* MakePooledCopy(glm::vec3 at, glm::quat rotation);
  void Place(Enemy& enemy);
  bool TrySpawnEnemy();
};
