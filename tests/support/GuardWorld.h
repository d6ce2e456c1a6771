#pragma once
// A small field for guard and bullet tests: the level flow, the game manager's bullet speed,
// an UpgradeManager with one shooting interval, the bullet pool with the real bullet template,
// guards as the game scene makes them, and enemies of the real kind that stand where a test
// puts them (their agents are off, so only the test moves them).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyTemplate.h"
#include "game/guards/Bullet.h"
#include "game/guards/Guard.h"
#include "game/guards/PoolManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "scenes/GuardsBuilder.h"
#include "tests/support/Stepping.h"

namespace guardtest {

using testsupport::kFrame;

struct Options {
  float shootingInterval = 1.5f;
  int poolCapacity = 10;
};

struct GuardWorld {
  std::unique_ptr<engine::Engine> engine;
  engine::Scene* scene = nullptr;
  VellTemplate::LevelManager* level = nullptr;
  VellTemplate::GameManager* game = nullptr;
  UpgradeManager* upgrades = nullptr;
  PoolManager* pool = nullptr;

  explicit GuardWorld(Options o = {}) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::DeleteAll();
    engine::Random::Seed(11);
    engine = std::make_unique<engine::Engine>();
    engine->Scenes().Register(0, "Field", [this, o](engine::Scene& s) {
      scene = &s;
      game = s.CreateObject("GameManager")->AddComponent<VellTemplate::GameManager>();
      game->level = 1;
      level = s.CreateObject("LevelManager")->AddComponent<VellTemplate::LevelManager>();
      upgrades = s.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
      upgrades->guardsUpgradeCosts = {100};
      upgrades->guardShootingIntervals = {o.shootingInterval};
      pool = s.CreateObject("PoolManager")->AddComponent<PoolManager>();
      pool->bulletPoolCapacity = o.poolCapacity;
      pool->bulletPrefab = [](engine::Scene& in) { return MakeBullet(in); };
    });
    engine->Scenes().LoadSceneNow(0);
    Frames(1);
  }
  ~GuardWorld() { engine.reset(); }

  Guard* AddGuard(const std::string& name, glm::vec3 at, float sensorRadius = 10, int health = 3) {
    return MakeGuard(*scene, name, GuardPost{at, {0, 0, 0}, health, sensorRadius});
  }

  // An enemy of the basic kind standing at `at`, grown to full size.
  Enemy* AddEnemy(const std::string& name, glm::vec3 at, int health = 100) {
    EnemyTemplate kind;
    kind.name = name;
    kind.maxHealth = health;
    Enemy* enemy = kind.Instantiate(*scene, at, glm::quat(1, 0, 0, 0));
    enemy->Activate();
    enemy->navMeshAgent->SetEnabled(false);
    engine::Tweens::Kill(enemy->GetTransform());
    enemy->GetTransform().SetLocalScale(glm::vec3(1));
    return enemy;
  }

  void Frames(int n = 1) { testsupport::StepFrames(*engine, n); }
  void Seconds(double seconds) { testsupport::StepGameSeconds(*engine, seconds); }
  // Frames until `done` holds; false after `seconds`.
  bool Until(const std::function<bool()>& done, double seconds) { return testsupport::StepUntil(*engine, done, seconds); }
  double Now() const { return engine::Time::GameTime(); }
};

}  // namespace guardtest
