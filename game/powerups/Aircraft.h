#pragma once
// Aircraft: the plane of the aircraft strike. It flies its route low over the field and drops
// a rocket at each route point between the first and the last; the rockets dive on their own
// (AircraftRocket). The plane is hidden again 4 s after the start, and the strike with it.
//
//   PowerupManager::Instance->aircraft->Activate();   // after the purchase
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Scene;
}
class AircraftRocket;
class PowerupManager;

class Aircraft : public engine::Component {
 public:
  // A fresh rocket in the scene, active, at the scene's root.
  using RocketTemplate = std::function<AircraftRocket*(engine::Scene&)>;

  static constexpr float kGrowDuration = 0.4f;
  static constexpr float kFlightDuration = 2.4f;
  static constexpr float kStrikeDuration = 4;
  static constexpr float kSoundFadeDelay = 2;
  static constexpr float kSoundFadeDuration = 2;
  static constexpr float kReleaseBelow = 1;
  static constexpr float kRocketPitch = 60;

  RocketTemplate rocketPrefab;
  engine::Ref<engine::AudioSource> _audioSource;

  void Activate();
  void OnWayPointChange(int index);
  void ReleaseRocket();

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void StartEngineSound();
  engine::Routine EndStrike();
  void SetActiveFlag(bool active);

  engine::Ref<PowerupManager> _powerUpManager;
  engine::Tween _soundTween;
  engine::RoutineHandle _endStrike;
};
