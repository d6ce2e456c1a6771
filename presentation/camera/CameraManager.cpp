#include "presentation/camera/CameraManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/platform/Accessibility.h"
#include "engine/tween/Tweens.h"

namespace VellTemplate {

void CameraManager::Awake() {
  if (!instance) instance = this;
  cam = GetSceneObject().GetComponent<engine::Camera>();
}

void CameraManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraManager::ActivateInitialView() {
  isBossViewActive = false;
  MoveTo(startPoint, kViewMoveDuration, false);
}

void CameraManager::ActivateMissileLauncherView() {
  if (isBossViewActive) return;
  MoveTo(missileLauncherPoint, kViewMoveDuration, false);
}

void CameraManager::ActivateBossView() {
  isBossViewActive = true;
  // A shake or a view change in progress stops where it is.
  engine::Tweens::Kill(GetTransform());
  MoveTo(bossPoint, kBossViewMoveDuration, true);
}

void CameraManager::LavaRockShake() { Shake(1.25f, 5, 8, 5); }

void CameraManager::Shake(float duration, float strength, int vibrato, float randomness, engine::Ease ease) {
  StartShake(duration, strength, vibrato, randomness, ease, false);
}

void CameraManager::BossShake(float duration, float strength, int vibrato, float randomness, engine::Ease ease) {
  StartShake(duration, strength, vibrato, randomness, ease, true);
}

// A shake ends where it began: one begun during a turn between views would pull the camera back
// off the view it arrived at.
void CameraManager::StartShake(float duration, float strength, int vibrato, float randomness, engine::Ease ease,
                               bool inBossView) {
  if (engine::Accessibility::ReducedMotion() || _viewMove.IsActive() || (isBossViewActive && !inBossView) ||
      strength <= RemainingShake())
    return;
  // Completed, not killed: the camera goes back to its rest before the next shake measures it.
  _shake.Kill(true);
  _shakeStrength = strength;
  engine::Random::CosmeticScope cosmetic;
  _shake = engine::Tweens::ShakeRotation(GetTransform(), duration, strength, vibrato, randomness, true).SetEase(ease);
}

// The running shake fades out linearly in time before its ease: a fair measure of what is left.
float CameraManager::RemainingShake() const {
  if (!_shake.IsActive() || _shake.Duration() <= 0) return 0;
  const auto left = 1.0 - _shake.Elapsed() / _shake.Duration();
  return _shakeStrength * static_cast<float>(left > 0 ? left : 0);
}

void CameraManager::MoveTo(const engine::Ref<engine::SceneObject>& point, float duration, bool returnAfterwards) {
  if (!point) {
    engine::Log::Warning("CameraManager on \"{}\": a view point is missing; the camera stays", GetSceneObject().Name());
    return;
  }
  engine::Transform& self = GetTransform();
  _shake.Kill(true);  // the turn starts from the view at rest
  engine::Tweens::Rotate(self, point->transform.Rotation(), duration).SetEase(engine::Ease::Linear);
  engine::Tween move = engine::Tweens::Move(self, point->transform.Position(), duration).SetEase(engine::Ease::Linear);
  if (returnAfterwards) move.OnComplete([this] { StartRoutine(ReturnFromBossView()); });
  _viewMove = move;
}

engine::Routine CameraManager::ReturnFromBossView() {
  co_await engine::Wait(kBossViewHold);
  ActivateInitialView();
}

void CameraManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, startPoint, missileLauncherPoint, bossPoint, cam, isBossViewActive);
  // Where the camera looks, in degrees: scripts see a shake as these moving off their rest.
  const glm::vec3 euler = GetTransform().LocalEulerAngles();
  inspector.Field("rotationX", euler.x).Field("rotationY", euler.y).Field("rotationZ", euler.z);
}

bool CameraManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(ActivateInitialView, ActivateMissileLauncherView, ActivateBossView, LavaRockShake)
         || Component::Invoke(method, args);
}

}  // namespace VellTemplate
