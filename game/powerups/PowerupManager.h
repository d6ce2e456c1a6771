#pragma once
// PowerupManager: the four power-ups of the game screen. Each is bought with coins at the
// moment of use, runs at most once at a time, and the aircraft and the missile launcher unlock
// with progress (a press below the level punches the lock label). It pulses the four buttons
// when the field gets crowded, and holds the points, sounds and units the power-ups read.
//
//   PowerupManager::Instance->ActivateLavaRock();   // a HUD button
//   if (!PowerupManager::Instance->isMeteorRainActive) ...
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace VellTemplate {
class LevelManager;
class UIManager;
}  // namespace VellTemplate
class Aircraft;
class Energy;
class LavaRock;
class MissileLauncher;

class PowerupManager : public engine::Component {
 public:
  static constexpr int AircraftCost = 750;
  static constexpr int LavaRockCost = 300;
  static constexpr int MissileLauncherCost = 500;
  static constexpr int MeteorRainCost = 200;
  static constexpr int kAircraftLevel = 5;
  static constexpr int kMissileLauncherLevel = 10;
  // The crowd alert starts at this many living enemies and is given again only once the crowd
  // has thinned to kCrowdOver or fewer.
  static constexpr int kCrowd = 16;
  static constexpr int kCrowdOver = 10;
  static constexpr float kMeteorRainLength = 5;
  static constexpr float kMeteorFadeOut = 2;
  static constexpr float kMeteorVolume = 0.75f;

  static inline PowerupManager* Instance = nullptr;

  engine::Ref<LavaRock> lavaRock;
  engine::Ref<engine::SceneObject> lavaRockStartPoint, lavaRockLandingPoint, lavaRockEndPoint;
  bool isLavaRockActive = false;
  engine::Ref<Aircraft> aircraft;
  engine::Ref<engine::SceneObject> aircraftStartPoint, aircraftEndPoint;
  std::vector<engine::Ref<engine::SceneObject>> airCraftWayPoints;
  bool isAircraftActive = false;
  engine::Ref<MissileLauncher> missileLauncher;
  bool isMissileLauncherActive = false;
  bool isMeteorRainActive = false;
  engine::Ref<engine::ParticleSystem> meteor;
  engine::Ref<engine::AudioSource> meteorAudioSource;
  engine::Ref<engine::AudioSource> powerUpAcquireSoundEffect;
  engine::Ref<Energy> energy;
  engine::Ref<VellTemplate::LevelManager> _levelManager;
  engine::Ref<engine::ui::RectTransform> lavaButton, meteorButton, aircraftButton, missileButton;
  float scaleDuration = 0.65f;
  float scaleValue = 1.15f;
  int scaleRepeatCount = 3;
  bool isScaling = false;

  void ActivateLavaRock();
  void ActivateAircraft();
  void ActivateMissileLauncher();
  void ActivateMeteorRain();
  void ScaleButtons();
  void ResetButtonScale(engine::Transform& buttonTransform);
  engine::Routine EndMeteorRain();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  // The shared steps of a purchase: the haptic, the activity flag, the lock (below the unlock
  // level the lock label punches), the price. True when the coins have been taken.
  bool Buy(bool isActive, int price, int unlockLevel = 0, engine::ui::RectTransform* lockLabel = nullptr);
  static void PunchLockLabel(engine::ui::RectTransform* label);
  engine::ui::RectTransform* LockLabel(bool aircraftLabel) const;
  void StartMeteorRain();
  static int Level();

  engine::Ref<VellTemplate::UIManager> _uiManager;
};
