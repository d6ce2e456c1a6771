#include "game/state/LevelData.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/hud/UIManager.h"

namespace {

constexpr int kMinRequired = 50;
constexpr int kMaxRequired = 250;

int CurrentLevel() {
  if (VellTemplate::GameManager::instance) return VellTemplate::GameManager::instance->level;
  engine::Log::Warning("LevelData: there is no GameManager; playing level 1");
  return 1;
}

}  // namespace

int LevelData::RequiredEnemyAmountFor(int level) {
  // Levels past 26 all need the maximum; clamping first keeps 8 × L from overflowing.
  const std::int64_t l = std::clamp<std::int64_t>(level, 0, 26);
  return static_cast<int>(std::clamp<std::int64_t>(8 * l + 42, kMinRequired, kMaxRequired));
}

int LevelData::SpawnerIndexFor(int level, int spawnerCount) {
  if (spawnerCount <= 0) return 0;
  const std::int64_t index = (static_cast<std::int64_t>(level) - 1) % spawnerCount;
  return static_cast<int>(index < 0 ? index + spawnerCount : index);
}

void LevelData::Start() {
  const int level = CurrentLevel();
  ArrangeEnemySpawner();
  const auto* levelManager = VellTemplate::LevelManager::instance;
  requiredEnemyAmount = levelManager && levelManager->isCreativeActive ? creativeEnemyAmount
                                                                       : RequiredEnemyAmountFor(level);
  remainingEnemyAmount = requiredEnemyAmount;
  auto* ui = VellTemplate::UIManager::_uiManager;
  if (ui && ui->levelProgressBar) ui->levelProgressBar->fillAmount = 1;
}

void LevelData::ArrangeEnemySpawner() {
  for (const auto& spawner : enemySpawners)
    if (spawner) spawner->GetSceneObject().SetActive(false);
  enemySpawner = nullptr;
  if (enemySpawners.empty()) {
    engine::Log::Warning("LevelData: enemySpawners is empty; no spawner plays this level");
    return;
  }
  const int index = SpawnerIndexFor(CurrentLevel(), static_cast<int>(enemySpawners.size()));
  enemySpawner = enemySpawners[static_cast<std::size_t>(index)];
  if (!enemySpawner) {
    engine::Log::Warning("LevelData: enemySpawners[{}] is missing; no spawner plays this level", index);
    return;
  }
  enemySpawner->GetSceneObject().SetActive(true);
}

void LevelData::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, bossSpawnPoint, allyBase, enemySpawner, enemySpawners, requiredEnemyAmount,
             remainingEnemyAmount, creativeEnemyAmount);
}

bool LevelData::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(ArrangeEnemySpawner) || Component::Invoke(method, args);
}
