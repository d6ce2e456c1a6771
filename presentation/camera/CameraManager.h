#pragma once
// CameraManager: moves the game camera between its three fixed views (battle, missile launcher,
// boss) and shakes it when the lava rock lands or a blast goes off. Other parts find the camera here for their
// screen raycasts, and ask `isBossViewActive` before moving or thawing anything.
//
//   VellTemplate::CameraManager::instance->ActivateBossView();
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace VellTemplate {

class CameraManager : public engine::Component {
 public:
  static constexpr float kViewMoveDuration = 0.8f;
  static constexpr float kBossViewMoveDuration = 1.2f;
  static constexpr float kBossViewHold = 3;  // seconds at the boss before turning back

  engine::Ref<engine::SceneObject> startPoint;
  engine::Ref<engine::SceneObject> missileLauncherPoint;
  engine::Ref<engine::SceneObject> bossPoint;
  engine::Ref<engine::Camera> cam;
  bool isBossViewActive = false;

  static inline CameraManager* instance = nullptr;

  void ActivateInitialView();
  void ActivateMissileLauncherView();
  void ActivateBossView();
  void LavaRockShake();
  // A rotation shake of `strength` degrees that fades out along `ease`. One shake at a time: a new
  // one starts only when it is stronger than what is left of the running one, which it then
  // replaces; none under reduced motion, while the camera turns from one view to another, or in
  // the boss view. Only a look: its wobble is drawn from the cosmetic random stream, so a shake
  // shown or not never moves the game's sequence.
  void Shake(float duration, float strength, int vibrato = 8, float randomness = 5,
             engine::Ease ease = engine::Ease::OutCubic);
  // The boss's steps and blows: the same shake, also in the boss view (it is what the view shows).
  void BossShake(float duration, float strength, int vibrato, float randomness, engine::Ease ease);
  // What is left of the running shake's strength (0: none).
  float RemainingShake() const;

  void Awake() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  // Rotation and position together, over the same time, linearly.
  void MoveTo(const engine::Ref<engine::SceneObject>& point, float duration, bool returnAfterwards);
  engine::Routine ReturnFromBossView();
  void StartShake(float duration, float strength, int vibrato, float randomness, engine::Ease ease, bool inBossView);

  engine::Tween _shake;
  engine::Tween _viewMove;
  float _shakeStrength = 0;
};

}  // namespace VellTemplate
