#include "app/GameSetup.h"

#include "engine/core/Engine.h"
#include "game/state/GameManager.h"
#include "game/state/LoadingSceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"

namespace app {

void ApplyGameOptions(const Options& options) {
  VellTemplate::GameManager::sceneLevel = options.level;
  LoadingSceneManager::languageOverride = options.language;
}

bool GameSetup::Boot(engine::Engine& engine, bool straightIntoGame) {
  engine::SceneManager& scenes = engine.Scenes();
  scenes.Register(kLoadingSceneIndex, "Loading", [](engine::Scene& scene) { BuildLoadingScene(scene); });
  scenes.Register(kGameSceneIndex, "Game", [](engine::Scene& scene) { BuildGameScene(scene); });
  return scenes.LoadSceneNow(straightIntoGame ? kGameSceneIndex : kLoadingSceneIndex);
}

}  // namespace app
