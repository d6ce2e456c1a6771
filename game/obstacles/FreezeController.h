#pragma once
// FreezeController: the touch side of the freeze. While the freeze is the selected obstacle, a
// finger on a frozen enemy shatters it (a kill with its whole health). The first freeze the
// player ever triggers outside the first level also shows a short lesson: a hand that points at
// enemies to tap, once per installation ("freezeTutorialShownBefore").
//
//   obstacles->onFreezeActivated.Subscribe(controller, [controller] { controller->OnFreezeActivated(); });
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

class Enemy;
class ObstacleManager;

class FreezeController : public engine::Component {
 public:
  static constexpr const char* kTutorialShownKey = "freezeTutorialShownBefore";
  static constexpr float kShatterRayLength = 1000;
  static constexpr float kHandPulseScale = 0.7f;
  static constexpr float kHandPulseDuration = 0.3f;
  static constexpr float kHandMoveDuration = 0.3f;
  static constexpr float kHandPointTime = 1.5f;
  static constexpr int kHandPoints = 4;     // enemies 0, 1, 2 and 0 again
  static constexpr int kDistinctPoints = 3;

  engine::Ref<engine::ui::RectTransform> freezeTutorialPanel;
  engine::Ref<engine::ui::RectTransform> freezeTutorialHand;

  void OnFreezeActivated();
  void HandleFrozenEnemyShattering();
  engine::Routine ActivateFreezeTutorial();

  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  // The nearest frozen, living enemy along the ray through the finger; walking ones in front of
  // it do not hide it.
  Enemy* FrozenEnemyUnderFinger() const;
  void PointHandAt(const Enemy& enemy);
  engine::Camera* Cam() const;

  engine::Ref<engine::Camera> _cam;
  engine::Ref<ObstacleManager> _obstacleManager;
  std::optional<glm::vec2> _handPoint;  // where the hand points now; none before its first enemy
};
