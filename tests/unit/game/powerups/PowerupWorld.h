#pragma once
// The real game scene at a chosen level, not started (no spawning), with the player's coins set:
// the power-ups with their real points, models, colliders and effects. Tests add standing
// enemies where they want them and step the engine in 1/60 s frames.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyTemplate.h"
#include "game/guards/Guard.h"
#include "game/powerups/PowerupManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/hud/UIManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "services/Analytics.h"
#include "tests/support/RecordedAnalytics.h"
#include "tests/support/Stepping.h"

namespace powerupstest {


class PowerupWorld {
 public:
  std::unique_ptr<engine::Engine> engine;
  PowerupManager* powerups = nullptr;
  UpgradeManager* economy = nullptr;
  VellTemplate::LevelManager* level = nullptr;
  std::vector<AnalyticsEvent> analytics;

  explicit PowerupWorld(int levelNumber = 10, int coins = 10000, std::uint32_t seed = 7) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::DeleteAll();
    engine::Haptics::Clear();
    engine::Time::SetTimeScale(1);
    engine::Random::Seed(seed);
    VellTemplate::GameManager::sceneLevel = levelNumber;
    Analytics::SetBackend(std::make_unique<testsupport::RecordedAnalytics>(analytics));
    engine = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine);
    engine->Scenes().Register(kLoadingSceneIndex, "Loading", BuildLoadingScene);
    engine->Scenes().Register(kGameSceneIndex, "Game", [](engine::Scene& s) { BuildGameScene(s); });
    engine->Scenes().LoadSceneNow(kGameSceneIndex);
    Frames(3);
    powerups = PowerupManager::Instance;
    economy = UpgradeManager::Instance;
    level = VellTemplate::LevelManager::instance;
    // The guards would shoot what the tests place; they are sent away.
    for (Guard* guard : engine->FindComponents<Guard>()) guard->GetSceneObject().SetActive(false);
    if (economy) economy->ChangeMoneyAmount(coins - static_cast<int>(economy->money));
    Frames(1);
  }
  ~PowerupWorld() {
    engine.reset();
    Analytics::SetBackend(nullptr);
    engine::Input::Reset();
    VellTemplate::GameManager::sceneLevel.reset();
  }

  void Frames(int n = 1) { testsupport::StepFrames(*engine, n); }
  void Seconds(double seconds) { testsupport::StepGameSeconds(*engine, seconds); }
  bool Until(const std::function<bool()>& done, double seconds) { return testsupport::StepUntil(*engine, done, seconds); }

  // An enemy of `health` standing at `at` (its agent keeps its place until something moves it),
  // grown to full size.
  Enemy* MakeEnemy(glm::vec3 at, int health = 1, bool boss = false) {
    EnemyTemplate kind;
    kind.name = boss ? "GIANT" : "BASIC";
    kind.model = kind.name;
    kind.isBoss = boss;
    kind.maxHealth = health;
    if (boss) {
      kind.radius = 1;
      kind.height = 6;
    }
    Enemy* enemy = kind.Instantiate(*engine->Scenes().ActiveScene(), at, glm::quat(1, 0, 0, 0));
    enemy->Activate();
    enemy->health = health;
    Stand(*enemy);
    Frames(40);
    // The boss enters at its spawn point: it is brought where the test wants it.
    if (boss) enemy->GetTransform().SetPosition(at);
    Frames(2);
    return enemy;
  }
  static void Stand(Enemy& enemy) {
    if (enemy.navMeshAgent) enemy.navMeshAgent->SetSpeed(0);
  }

  // Events of this name, with the level they carried.
  std::vector<std::int64_t> Events(std::string_view name) const {
    std::vector<std::int64_t> levels;
    for (const AnalyticsEvent& e : analytics)
      if (e.name == name && e.parameter == "Level" && std::holds_alternative<std::int64_t>(e.value))
        levels.push_back(std::get<std::int64_t>(e.value));
    return levels;
  }

  int Kills() const { return level ? level->KilledEnemyAmount() : 0; }
  float Money() const { return economy ? economy->money : 0; }
  static glm::vec2 Ground(glm::vec3 p) { return {p.x, p.z}; }
  template <class T>
  std::size_t Count() const {
    return engine->FindComponents<T>().size();
  }
};

}  // namespace powerupstest
