#pragma once
// LevelData: this scene's level configuration. When its first frame begins it activates the
// one spawner that plays the level and sets the level's kill requirement.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/EnemySpawner.h"

class LevelData : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> bossSpawnPoint;  // its transform places the boss
  engine::Ref<engine::SceneObject> allyBase;        // carries the AllyBase
  engine::Ref<EnemySpawner> enemySpawner;           // chosen at start
  std::vector<engine::Ref<EnemySpawner>> enemySpawners;
  int requiredEnemyAmount = 100;
  int remainingEnemyAmount = 100;
  int creativeEnemyAmount = 200;

  // clamp(8 × L + 42, 50, 250), for any level number.
  static int RequiredEnemyAmountFor(int level);
  // (L − 1) mod count, never negative; 0 when there are no spawners.
  static int SpawnerIndexFor(int level, int spawnerCount);

  void Start() override;
  void ArrangeEnemySpawner();

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};
