/*
 * Constructing the world resets the process-wide state, creates an engine, and loads one scene
 * whose objects Build makes in code from the given options. One frame is then run, so a test
 * starts with a stocked spawner and reaches the parts through the raw pointers kept here. The
 * engine's scene owns those objects, so the pointers are good only while the engine lives. Tests
 * place enemies and guards by hand or let the spawner work, then advance time with the stepping
 * helpers.
 */
#pragma once
// A small battlefield for enemy tests: flat ground, the base with its wall obstacle and two
// gate volumes at z = 0, one spawner up the field, the level flow, a coin account and a
// camera. Built by hand so that each test sees only what it sets up; guards are added by
// the tests that need them.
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
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Tags.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/guards/Guard.h"
#include "game/state/GameManager.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "presentation/camera/CameraManager.h"
#include "tests/support/Stepping.h"

namespace enemytest {

using testsupport::kFrame;
// The spawner stands at this z and the boss point 4 units nearer the base, at z = 36.
constexpr float kSpawnZ = 40;

// The values are read while the scene is built, so changing the world's copy afterwards does not
// alter objects already made.
struct Options {
  int level = 1;
  int poolCapacity = 10;
  float spawnInterval = 1;
  bool boss = false;
  int enemyHealth = 1;
  float baseHealth = 5;
  bool withBase = true;
};

// Each call makes a separate template. A boss overrides the radius and height as well; the basic
// kind keeps the defaults of EnemyTemplate.
inline EnemyTemplateRef Kind(int health, bool boss = false) {
  auto kind = std::make_shared<EnemyTemplate>();
  kind->name = boss ? "GIANT" : "BASIC";
  kind->model = kind->name;
  kind->isBoss = boss;
  kind->maxHealth = health;
  if (boss) {
    kind->radius = 1;
    kind->height = 6;
  }
  return kind;
}

// The scene builder captures this world's address. The unique_ptr and the declared destructor
// leave the struct neither copyable nor movable, so that address stays right.
struct EnemyWorld {
  std::unique_ptr<engine::Engine> engine;
  Options options;
  VellTemplate::LevelManager* level = nullptr;
  LevelData* data = nullptr;
  AllyBase* base = nullptr;
  EnemySpawner* spawner = nullptr;
  UpgradeManager* coins = nullptr;
  VellTemplate::CameraManager* camera = nullptr;

  // Log, preferences, random seed and scene level are static and outlive a single world, so they
  // are set before the engine exists. The fixed seed lets a test draw the same random sequence on
  // each run.
  explicit EnemyWorld(Options o = {}) : options(o) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::DeleteAll();
    engine::Random::Seed(7);
    VellTemplate::GameManager::sceneLevel = o.level;
    engine = std::make_unique<engine::Engine>();
    engine->Scenes().Register(0, "Field", [this](engine::Scene& s) { Build(s); });
    engine->Scenes().LoadSceneNow(0);
    Frames(1);  // first frames: the mesh is built, the pool filled
  }
  // The engine is destroyed while the scene level is still set. The level and the time scale are
  // static, so they are put back here, or the next test would inherit them.
  ~EnemyWorld() {
    engine.reset();
    VellTemplate::GameManager::sceneLevel.reset();
    engine::Time::SetTimeScale(1);
  }

  void Build(engine::Scene& scene) {
    engine->BeginBatch();
    auto* game = scene.CreateObject("GameManager")->AddComponent<VellTemplate::GameManager>();
    game->level = options.level;
    engine->EndBatch();

    scene.CreateObject("Ground")->AddComponent<engine::NavMeshSource>()->SetBox({40, 0, 96});
    data = scene.CreateObject("LevelData")->AddComponent<LevelData>();
    // Without a base, both this reference and the world's base pointer stay unset, so such tests
    // must not use either.
    if (options.withBase) data->allyBase = Base(scene);
    engine::SceneObject* bossPoint = scene.CreateObject("bossSpawnPoint");
    bossPoint->transform.SetPosition({0, 0, kSpawnZ - 4});
    data->bossSpawnPoint = bossPoint;

    engine::SceneObject* line = scene.CreateObject("EnemySpawner");
    line->transform.SetPosition({0, 0, kSpawnZ});
    spawner = line->AddComponent<EnemySpawner>();
    spawner->poolCapacity = options.poolCapacity;
    spawner->spawnInterval = options.spawnInterval;
    spawner->enemyPrefabs = {Kind(options.enemyHealth)};
    // The boss has 1 health whatever enemyHealth says; that option applies to the basic kind only.
    if (options.boss) spawner->bossPrefab = Kind(1, true);
    data->enemySpawners = {spawner};

    level = scene.CreateObject("LevelManager")->AddComponent<VellTemplate::LevelManager>();
    level->levelData = data;
    coins = scene.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
    engine::SceneObject* view = scene.CreateObject("MainCamera");
    view->AddComponent<engine::Camera>()->isMain = true;
    camera = view->AddComponent<VellTemplate::CameraManager>();
    // All three camera points share one position, so moving from one to another does not shift the
    // view. The names must match the lookups below.
    for (const char* name : {"startPoint", "bossPoint", "missileLauncherPoint"})
      scene.CreateObject(name)->transform.SetPosition({0, 20, -10});
    camera->startPoint = scene.Find("startPoint");
    camera->bossPoint = scene.Find("bossPoint");
    camera->missileLauncherPoint = scene.Find("missileLauncherPoint");
  }

  engine::SceneObject* Base(engine::Scene& scene) {
    engine::SceneObject* object = scene.CreateObject("allyBase");
    base = object->AddComponent<AllyBase>();
    base->health = options.baseHealth;
    // In the base's local space the wall spans z from -2.1 to 0.9 (centre -0.6, depth 3), and the
    // gate volumes span 0.9 to 2.7 (centre 1.8, depth 1.8). The gates therefore begin where the
    // wall ends, on the side the enemies come from.
    auto* wall = object->AddComponent<engine::NavObstacle>();
    wall->SetCenter({0, 1, -0.6f});
    wall->SetSize({46, 2, 3});
    // Each gate is 12 wide and centred 6 from the middle: the left covers x from -12 to 0, the
    // right 0 to 12. They meet at x = 0 without overlapping.
    for (float side : {-1.0f, 1.0f}) {
      engine::SceneObject* gate = scene.CreateObject(side < 0 ? "leftGate" : "rightGate", &object->transform);
      gate->SetTag(std::string(engine::Tags::Gate));
      gate->transform.SetLocalPosition({side * 6, 1, 1.8f});
      auto* volume = gate->AddComponent<engine::BoxCollider>();
      volume->SetSize({12, 2, 1.8f});
      volume->SetTrigger(true);
      (side < 0 ? base->leftGate : base->rightGate) = gate;
    }
    return object;
  }

  // A guard standing at `at`: its trigger volume is what enemies touch.
  Guard* AddGuard(const std::string& name, glm::vec3 at) {
    engine::SceneObject* object = engine->Scenes().ActiveScene()->CreateObject(name);
    object->SetTag(std::string(engine::Tags::Guard));
    object->transform.SetPosition(at);
    auto* volume = object->AddComponent<engine::BoxCollider>();
    volume->SetSize({1, 2, 1});
    volume->SetCenter({0, 1, 0});
    volume->SetTrigger(true);
    return object->AddComponent<Guard>();
  }

  // As the spawner's SpawnEnemy, at a chosen point.
  Enemy* Spawn(glm::vec3 at) {
    // The position is set before Activate, so the enemy starts at the chosen point. The remaining
    // amount and the enemy list are then updated by hand to keep the level's bookkeeping in step.
    Enemy* enemy = spawner->TakeFromPool();
    enemy->GetTransform().SetPosition(at);
    enemy->Activate();
    data->remainingEnemyAmount -= 1;
    level->enemyList.emplace_back(enemy);
    return enemy;
  }

  void Frames(int n = 1) { testsupport::StepFrames(*engine, n); }
  void Seconds(double seconds) { testsupport::StepGameSeconds(*engine, seconds); }
  // Frames until `done` holds; false after `seconds`.
  bool Until(const std::function<bool()>& done, double seconds) { return testsupport::StepUntil(*engine, done, seconds); }
};

}  // namespace enemytest
