#include "presentation/camera/CameraManager.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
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

void CameraManager::LavaRockShake() {
  if (isBossViewActive) return;
  engine::Tweens::ShakeRotation(GetTransform(), 1.25f, 5, 8, 5, true).SetEase(engine::Ease::OutCubic);
}

void CameraManager::MoveTo(const engine::Ref<engine::SceneObject>& point, float duration, bool returnAfterwards) {
  if (!point) {
    engine::Log::Warning(fmt::format("CameraManager on \"{}\": a view point is missing; the camera stays",
                                     GetSceneObject().Name()));
    return;
  }
  engine::Transform& self = GetTransform();
  engine::Tweens::Rotate(self, point->transform.Rotation(), duration).SetEase(engine::Ease::Linear);
  engine::Tween move = engine::Tweens::Move(self, point->transform.Position(), duration).SetEase(engine::Ease::Linear);
  if (returnAfterwards) move.OnComplete([this] { StartRoutine(ReturnFromBossView()); });
}

engine::Routine CameraManager::ReturnFromBossView() {
  co_await engine::Wait(kBossViewHold);
  ActivateInitialView();
}

void CameraManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, startPoint, missileLauncherPoint, bossPoint, cam, isBossViewActive);
}

bool CameraManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(ActivateInitialView, ActivateMissileLauncherView, ActivateBossView, LavaRockShake)
         || Component::Invoke(method, args);
}

}  // namespace VellTemplate
