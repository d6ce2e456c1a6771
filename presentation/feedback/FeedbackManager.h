#pragma once
// FeedbackManager: the one door from the game to the feedback that shows what the rules just
// did. It changes nothing of the game: numbers, coins, pips, bursts, pulses, shakes and
// haptics only. Shakes and bursts draw from the cosmetic random stream, so a run with more or
// less feedback keeps the game's random sequence.
//
//   if (auto* feedback = VellTemplate::FeedbackManager::instance) feedback->Reward(position, 7);
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "presentation/feedback/CastleHealthBar.h"
#include "presentation/feedback/FieldEffects.h"
#include "presentation/feedback/FloatingRewards.h"
#include "presentation/feedback/HealthPips.h"
#include "presentation/feedback/ScreenPulse.h"

namespace VellTemplate {

class FeedbackManager : public engine::Component {
 public:
  // Camera shakes, in seconds and degrees: the strongest running one wins (CameraManager).
  static constexpr float kGateHitShake = 0.15f, kGateHitShakeStrength = 0.6f;
  static constexpr float kFallShake = 0.2f, kFallShakeStrength = 0.35f;
  static constexpr float kPipsAbove = 2.4f;  // world units over an enemy's feet, at scale 1

  engine::Ref<FloatingRewards> rewards;
  engine::Ref<CastleHealthBar> castleBar;
  engine::Ref<ScreenPulse> hitPulse;
  engine::Ref<HealthPips> pips;
  engine::Ref<FieldEffects> effects;

  static inline FeedbackManager* instance = nullptr;

  // Coins paid for a kill at `at` (world).
  void Reward(glm::vec3 at, int coins);
  // An enemy took a hit and lives on with `health` of `maxHealth` (0: it died).
  void EnemyHurt(engine::SceneObject& enemy, int health, int maxHealth);
  void EnemyGone(engine::SceneObject& enemy);
  void Dug(glm::vec3 at);
  void Splashed(glm::vec3 at);
  void Shattered(glm::vec3 at);
  void GateHit(float health, float fullHealth);

  int ShakesAsked() const { return _shakesAsked; }

  void Awake() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void Shake(float duration, float strength);
  bool VibrationOn() const;

  int _shakesAsked = 0;  // the camera may refuse one (a stronger one runs, the boss view)
};

}  // namespace VellTemplate
