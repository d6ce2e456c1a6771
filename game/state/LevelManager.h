#pragma once
// LevelManager: one level of the game scene, from load to the end screen. It prepares the
// level, starts it when the player presses start, counts kills, and runs the success and
// failure sequences. Every other part of the level meets here through its events and lists.
//
//   LevelManager::instance->startEvent.Subscribe(this, [this] { OnGameStart(); });
//   LevelManager::instance->IncreaseKilledEnemyAmount();
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/state/EndGameEvent.h"
#include "game/state/LevelData.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class Enemy;
class Guard;

namespace VellTemplate {

class LevelManager : public engine::Component {
 public:
  // From these levels on the aircraft strike and the missile launcher are unlocked.
  static constexpr int kAircraftLevel = 5;
  static constexpr int kMissileLauncherLevel = 10;

  bool isCreativeActive = false;
  engine::Ref<engine::SceneObject> unlockedEnemyCamera;  // children 0-3: the showcases
  std::vector<std::shared_ptr<const engine::AudioClip>> battleMusics;
  engine::Ref<engine::AudioSource> musicAudioSource;
  engine::Ref<engine::SceneObject> successAudioSource;
  engine::Ref<engine::SceneObject> failAudioSource;
  engine::Event<> startEvent;
  EndGameEvent endGameEvent;
  engine::Event<> onEnemiesStoppedMoving;
  engine::Event<> onEnemiesRestartedMoving;
  engine::Event<Enemy*> onEnemyDied;
  std::vector<engine::Ref<Enemy>> enemyList;
  engine::Ref<LevelData> levelData;
  std::vector<engine::Ref<Guard>> guards;

  static inline LevelManager* instance = nullptr;

  // clamp(4 + 0.05 × L, 4, 5); in creative mode the creative speed, clamped the same way.
  static float EnemySpeedFor(int level, bool creative, float creativeSpeed);

  void StartGame();
  void IncreaseKilledEnemyAmount();
  void Fail();
  void Success();

  void ConstructLevel();
  void ArrangePowerUps();
  void ArrangeUnlockedEnemy();
  // The name key of the next enemy kind a player on `level` meets, and the level whose win
  // announces it; null once every kind is met.
  static const char* UpcomingEnemyKey(int level, int* announcedAfter);
  void ArrangeUnlockedPowerUps();
  void LogLevelStartEvent();
  void LogLevelEndEvent();
  void LogLevelUpEvent();

  int KilledEnemyAmount() const { return _killedEnemyAmount; }
  bool IsGameEnded() const { return _isGameEnded; }
  bool IsGameStarted() const { return _isGameStarted; }
  // The stars this level was won with (1-3), 0 until it is won.
  int Stars() const { return _stars; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  engine::Routine StartSequence();
  engine::Routine DelaySuccess();
  void HideLevelHud();
  void WriteProgress();
  void RateWin();
  float EarnedCoin() const;
  static int Level();

  int _killedEnemyAmount = 0;
  bool _isGameEnded = false;
  bool _isGameStarted = false;
  int _stars = 0;
};

}  // namespace VellTemplate
