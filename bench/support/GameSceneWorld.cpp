/*
 * Runs the real game scene without a window, as the base of the game benchmarks. The constructor
 * puts the process-wide state (prefs, random seed, input, scene level) into a known condition,
 * then creates the engine and loads the scene, which Frames steps by a fixed length. As that state
 * is shared and the destructor resets input, only one world should live at a time. For a lasting
 * battle, call StartWithAStrongWall and then SpawnToughHorde.
 */
#include "bench/support/GameSceneWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/UiBatcher.h"
#include "engine/ui/UiSystem.h"
#include "engine/storage/Prefs.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/state/GameManager.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"

namespace benchsupport {
namespace {

constexpr int kGuardPosts = 5;

}  // namespace

GameSceneWorld::GameSceneWorld(const GameSceneOptions& options) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Prefs::DeleteAll();
  // Options reach the game as saved values, so they are written before the scene loads. An upgrade
  // level of 0 leaves its key unset after the wipe above.
  engine::Prefs::SetInt("level", options.level);
  if (options.guardsLevel > 0) {
    engine::Prefs::SetInt("guardsLevel", options.guardsLevel);
    engine::Prefs::SetInt("_activeGuardAmount", kGuardPosts);
  }
  if (options.energyLevel > 0) engine::Prefs::SetInt("energyRegenerationLevel", options.energyLevel);
  engine::Random::Seed(options.seed);
  VellTemplate::GameManager::sceneLevel.reset();
  engine = std::make_unique<engine::Engine>();
  engine::Input::Install(*engine);
  if (options.phoneWindow) engine::Input::SetWindowSize({1080, 1920});
  engine->Scenes().Register(kLoadingSceneIndex, "Loading", BuildLoadingScene);
  engine->Scenes().Register(kGameSceneIndex, "Game", [](engine::Scene& s) { BuildGameScene(s); });
  engine->Scenes().LoadSceneNow(kGameSceneIndex);
  // The hook captures this, so the world must stay at its address while the hook is registered.
  if (options.submitRender) _renderHook = engine->AddHook(engine::Stage::Render, [this](float) { Submit(); });
  Frames(2);
}

GameSceneWorld::~GameSceneWorld() {
  // The hook goes while the engine still exists. The engine is then destroyed by hand, since as a
  // member it would otherwise outlive the input reset below.
  if (_renderHook) engine->RemoveHook(_renderHook);
  engine.reset();
  engine::Input::Reset();
}

void GameSceneWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) engine->Frame(kFrame);
}

void GameSceneWorld::Submit() {
  const auto& world = engine->Service<engine::RenderWorld>();
  const auto& settings = engine->Service<engine::RenderSettings>();
  _collector.Collect(world, settings, engine::Camera::Main(), drawList);
  _ui.Clear();
  engine->Service<engine::ui::UiSystem>().BuildDrawList(_ui);
  engine::UiBatcher::Build(_ui, drawList);
}

void GameSceneWorld::StartWithAStrongWall() {
  VellTemplate::LevelManager::instance->StartGame();
  VellTemplate::LevelManager::instance->levelData->allyBase->GetComponent<AllyBase>()->health = 1e9f;
}

// Stops the spawner's own routines, so that the horde doesn't grow by itself. Health is set after
// two frames, so nothing the enemies do in their first frames can overwrite it. The whole enemy
// list is toughened and returned, so enemies already on the field make the result longer than
// size.
std::vector<Enemy*> GameSceneWorld::SpawnToughHorde(int size) {
  LevelData& data = *VellTemplate::LevelManager::instance->levelData;
  EnemySpawner& spawner = *data.enemySpawner;
  spawner.StopAllRoutines();
  data.remainingEnemyAmount = 100000;
  for (int i = 0; i < size; ++i) spawner.SpawnEnemy();
  Frames(2);
  std::vector<Enemy*> horde;
  for (const auto& e : VellTemplate::LevelManager::instance->enemyList) {
    e->health = e->maxHealth = 1000000;
    horde.push_back(e.Get());
  }
  return horde;
}

}  // namespace benchsupport
