#include "game/state/GameManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/storage/Prefs.h"
#include "game/state/DataManager.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/CrashReporter.h"

namespace VellTemplate {

void GameManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  engine::Engine::Current().Scenes().MarkPersistent(GetSceneObject());
  GetDependencies();
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool GameManager::PlaysSavedLevel() const { return simulatePhone || RunsOnPhone(); }

void GameManager::GetDependencies() {
  if (PlaysSavedLevel() || level == -1) {
    if (DataManager::instance) {
      level = DataManager::instance->level;
    } else {
      engine::Log::Error("GameManager: there is no DataManager to take the saved level from; playing level 1");
      level = DataManager::kMinLevel;
    }
  } else {
    level = DataManager::ClampLevel(level);
  }
  CrashReporter::SetLevel(level);
}

void GameManager::LevelUp() {
  level = level >= DataManager::kMaxLevel ? DataManager::kMaxLevel : std::max(level, 0) + 1;
  CrashReporter::SetLevel(level);
  // A designer's run of a chosen level plays on from it but leaves the player's level alone.
  if (!PlaysSavedLevel()) return;
  if (DataManager::instance) DataManager::instance->level = level;
  engine::Prefs::SetInt(DataManager::instance ? DataManager::instance->LEVEL_DATA : "level", level);
  engine::Prefs::Save();
}

void GameManager::RestartScene() {
  ActivateInterstitialAd();
  StartRoutine(DelayLoadingScreen());
}

void GameManager::ActivateInterstitialAd() {
  Analytics::LogEvent("LevelEndInterstitial", "Level", level);
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitialAd();
}

engine::Routine GameManager::DelayLoadingScreen() {
  co_await engine::WaitEndOfFrame();
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  if (engine::Scene* active = scenes.ActiveScene()) scenes.LoadScene(active->BuildIndex());
}

void GameManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, enemyMaterial, bulletSpeed, enemyNavmeshAgentSpeed, creativeEnemyNavmeshAgentSpeed, level,
             simulatePhone);
}

bool GameManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(LevelUp, RestartScene, ActivateInterstitialAd, GetDependencies)
         || Component::Invoke(method, args);
}

}  // namespace VellTemplate
