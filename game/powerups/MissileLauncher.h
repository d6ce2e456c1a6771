#pragma once
// MissileLauncher: the vehicle of the missile-launcher power-up. It drives from its hidden
// start point to its firing point, raises and aims its rack, fires its missiles one by one at
// their target points (the camera watches it and turns back to the battle as the fifth leaves),
// and drives back once the last missile's blast is over.
//
//   PowerupManager::Instance->missileLauncher->Activate();   // after the purchase
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class Missile;

class MissileLauncher : public engine::Component {
 public:
  static constexpr float kDriveDuration = 1;
  static constexpr float kRackRaised = 2.55f;
  static constexpr float kRackLowered = 1.55f;
  static constexpr float kRaiseDuration = 0.6f;
  static constexpr float kAimUpDuration = 0.375f;
  static constexpr float kAimSideDuration = 0.25f;
  static constexpr float kLowerDuration = 1;
  static constexpr float kFireInterval = 0.1f;
  // The camera turns back to the battle as this missile (counted from 0) leaves.
  static constexpr std::size_t kBattleViewMissile = 4;

  engine::Ref<engine::SceneObject> missileLauncherMain;
  std::vector<engine::Ref<Missile>> missiles;
  std::vector<engine::Ref<engine::SceneObject>> missileDestinations;
  engine::Ref<engine::SceneObject> startPoint;
  engine::Ref<engine::SceneObject> firePoint;
  engine::Ref<engine::AudioSource> readySound, launcherSound, fireSound;

  void Activate();
  void OnEndPointReached();
  void FireMissiles();
  engine::Routine DelayFiringMissiles();
  void Deactivate();

  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void Aim();
  static void PlayOnce(const engine::Ref<engine::AudioSource>& source);
};
