#pragma once
// CastleHealthBar: the gates' health by the castle. A hit drops the bar at once and leaves a
// pale "lost" segment that holds for a moment and then catches up; at a quarter of its health
// or less the bar pulses (it stays still under reduced motion). It follows the castle on screen,
// so it stays by the gates whichever way the camera looks, and hides while the castle is off
// screen or the in-play HUD is down.
//
//   bar->Show(base.health, base.fullHealth);
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace VellTemplate {

class CastleHealthBar : public engine::Component {
 public:
  static constexpr float kLostHold = 0.15f;      // seconds before the lost segment moves
  static constexpr float kLostCatchUp = 0.4f;    // seconds it takes to catch up
  static constexpr float kLowShare = 0.25f;      // at or below this share of health, it pulses
  static constexpr float kPulsePeriod = 0.6f;
  static constexpr float kPulseScale = 1.08f;

  engine::Ref<engine::ui::Image> fill;
  engine::Ref<engine::ui::Image> lostFill;       // under the fill, in a paler colour
  engine::Ref<engine::ui::RectTransform> bar;    // the whole bar: it moves and pulses
  engine::Ref<engine::SceneObject> castle;       // the bar sits over this object's screen point
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::SceneObject> shownWith;    // the in-play HUD: the bar shows only with it
  glm::vec3 castleOffset{0, 4, 0};               // world units from the castle to the bar

  void Show(float health, float fullHealth);
  float Share() const { return _share; }
  float LostShare() const { return _lostShare; }
  bool IsPulsing() const { return _share > 0 && _share <= kLowShare; }

  void LateUpdate() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void Follow();
  void StepLost(float dt);
  void StepPulse(float dt);

  float _share = 1;
  float _lostShare = 1;
  float _lostFrom = 1;  // where the lost segment stood at the last hit
  float _sinceHit = 0;
  float _pulseTime = 0;
};

}  // namespace VellTemplate
