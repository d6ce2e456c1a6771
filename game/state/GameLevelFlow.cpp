#include "game/state/GameLevelFlow.h"

#include <utility>

#include "game/obstacles/Energy.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/state/LevelStars.h"

namespace VellTemplate {

GameLevelFlow& GameLevelFlow::Instance() {
  static GameLevelFlow flow;
  return flow;
}

int GameLevelFlow::Number() const { return GameManager::instance ? GameManager::instance->level : 1; }

bool GameLevelFlow::Follow(const engine::Object& owner, std::function<void()> started,
                           std::function<void(bool)> ended) {
  LevelManager* level = LevelManager::instance;
  if (!level) return false;
  level->startEvent.Subscribe(&owner, std::move(started));
  level->endGameEvent.Subscribe(&owner, std::move(ended));
  return true;
}

engine::AudioSource* GameLevelFlow::Music() const {
  return LevelManager::instance ? LevelManager::instance->musicAudioSource.Get() : nullptr;
}

bool GameLevelFlow::Start() {
  if (!LevelManager::instance) return false;
  LevelManager::instance->StartGame();
  return true;
}

bool GameLevelFlow::Restart() {
  if (!GameManager::instance) return false;
  GameManager::instance->RestartScene();
  return true;
}

int GameLevelFlow::Stars() const { return LevelManager::instance ? LevelManager::instance->Stars() : 0; }

int GameLevelFlow::BestStars() const { return LevelStars::Best(Number()); }

bool GameLevelFlow::IsEnergyFull() const {
  const ObstacleManager* obstacles = ObstacleManager::Instance;
  const Energy* store = obstacles ? obstacles->energy.Get() : nullptr;
  return store && store->energy == store->maxEnergy;
}

}  // namespace VellTemplate
