/*
 * Flies one aircraft strike from activation to hiding. Activate places the plane, then starts
 * three things side by side: the engine sound, the EndStrike timer and the path tween, whose
 * waypoint callbacks release the rockets. The timer alone ends the strike, so a missing route or
 * muted sound does not leave the plane showing or `isAircraftActive` set.
 */
#include "game/powerups/Aircraft.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Methods.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/powerups/AircraftRocket.h"
#include "game/powerups/PowerupManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/VolumeFade.h"

void Aircraft::Activate() {
  // Must come before SetActiveFlag, which reaches the manager through this reference.
  _powerUpManager = PowerupManager::Instance;
  SetActiveFlag(true);
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(glm::vec3(0));
  engine::Tweens::Scale(transform, 1.0f, kGrowDuration).SetEase(engine::Ease::OutBack);
  const PowerupManager* manager = _powerUpManager.Get();
  if (manager && manager->aircraftStartPoint) transform.SetPosition(manager->aircraftStartPoint->transform.Position());
  GetSceneObject().SetActive(true);
  StartEngineSound();
  // A timer left from an earlier strike would hide the plane in the middle of this one.
  _endStrike.Stop();
  _endStrike = StartRoutine(EndStrike());

  std::vector<glm::vec3> route;
  if (manager) {
    // Unset points are skipped, and the end point always closes the route.
    for (const auto& point : manager->airCraftWayPoints)
      if (point) route.push_back(point->transform.Position());
    if (manager->aircraftEndPoint) route.push_back(manager->aircraftEndPoint->transform.Position());
  }
  if (route.empty()) return;
  engine::Ref<Aircraft> self(this);
  // The flight takes 2.4 s of the 4 s strike, so the path is finished before the plane is hidden.
  engine::Tweens::Path(transform, std::move(route), kFlightDuration).OnWaypoint([self](int index) {
    if (self) self->OnWayPointChange(index);
  });
}

void Aircraft::StartEngineSound() {
  const auto* ui = VellTemplate::UIManager::_uiManager;
  engine::AudioSource* source = _audioSource.Get();
  if (!source || !ui || !ui->isSoundOn) return;
  source->Play();
  _soundTween.Kill();
  source->SetVolume(1);
  // Two seconds at full volume and two of fading reach silence just as the strike ends at 4 s.
  _soundTween = VolumeFade::ToSilence(*source, kSoundFadeDuration).SetDelay(kSoundFadeDelay);
}

// The strike ends at the same moment with or without sound: 4 s after the start.
engine::Routine Aircraft::EndStrike() {
  co_await engine::Wait(kStrikeDuration);
  SetActiveFlag(false);
  GetSceneObject().SetActive(false);
}

void Aircraft::OnWayPointChange(int index) {
  const PowerupManager* manager = _powerUpManager.Get();
  const int last = manager ? static_cast<int>(manager->airCraftWayPoints.size()) : 0;
  // With five way points and an end point the route has indices 0 to 5; rockets fall at 1 to 4.
  if (index != 0 && index != last) ReleaseRocket();
}

void Aircraft::ReleaseRocket() {
  if (!rocketPrefab) return;
  AircraftRocket* rocket = rocketPrefab(GetSceneObject().GetScene());
  if (!rocket) return;
  engine::Transform& transform = rocket->GetTransform();
  // Starts one unit below the plane, pitched 60 degrees.
  transform.SetPosition(GetTransform().Position() - glm::vec3(0, kReleaseBelow, 0));
  transform.SetEulerAngles({kRocketPitch, 0, 0});
}

void Aircraft::SetActiveFlag(bool active) {
  if (PowerupManager* manager = _powerUpManager.Get()) manager->isAircraftActive = active;
}

void Aircraft::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, _audioSource, _powerUpManager, _soundTween, _endStrike);
  // A function has no value to show, so only whether it is set is reported.
  inspector.Field("rocketPrefab", static_cast<bool>(rocketPrefab));
}

bool Aircraft::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(Activate, ReleaseRocket) || Component::Invoke(method, args);
}
