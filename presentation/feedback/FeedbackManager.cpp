/*
 * Passes game events on to the feedback components that are set, and adds camera shakes and
 * haptics to some of them. A reference left empty drops its own part of the feedback while the
 * rest still plays. Callers reach it through the static instance, which is filled in Awake and
 * cleared in OnDestroy, so they must check it for null.
 */
#include "presentation/feedback/FeedbackManager.h"

#include "engine/core/Inspector.h"
#include "engine/platform/Haptics.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/hud/UIManager.h"

namespace VellTemplate {

void FeedbackManager::Awake() {
  // The first manager to wake keeps the place; a second one doesn't replace it.
  if (!instance) instance = this;
}

void FeedbackManager::OnDestroy() {
  // A duplicate that is destroyed must not clear the pointer to the manager still in use.
  if (instance == this) instance = nullptr;
}

void FeedbackManager::Reward(glm::vec3 at, int coins) {
  FloatingRewards* shown = rewards.Get();
  const CameraManager* camera = CameraManager::instance;
  if (!shown || !camera || !camera->cam) return;
  const glm::vec3 screen = camera->cam->WorldToScreenPoint(at);
  if (screen.z <= 0) return;  // behind the camera: nothing to rise from
  shown->Show({screen.x, screen.y}, coins);
}

void FeedbackManager::EnemyHurt(engine::SceneObject& enemy, int health, int maxHealth) {
  // The height grows with the enemy: at a y scale of 1.5 the pips float 2.4 * 1.5 = 3.6 world
  // units above its origin.
  if (HealthPips* shown = pips.Get()) shown->Show(enemy, health, maxHealth, kPipsAbove * enemy.transform.LocalScale().y);
}

void FeedbackManager::EnemyGone(engine::SceneObject& enemy) {
  if (HealthPips* shown = pips.Get()) shown->Forget(enemy);
}

void FeedbackManager::Dug(glm::vec3 at) {
  if (FieldEffects* field = effects.Get()) {
    // One dig plays two bursts at the same point, each from its own pool.
    field->Play(FieldEffect::DigDust, at);
    field->Play(FieldEffect::DigClods, at);
  }
}

void FeedbackManager::Splashed(glm::vec3 at) {
  if (FieldEffects* field = effects.Get()) field->Play(FieldEffect::Splash, at);
  // Outside the check above, so the camera shakes even when no field effects are set.
  Shake(kFallShake, kFallShakeStrength);
}

void FeedbackManager::Shattered(glm::vec3 at) {
  if (FieldEffects* field = effects.Get()) field->Play(FieldEffect::IceCrack, at);
}

void FeedbackManager::GateHit(float health, float fullHealth) {
  if (CastleHealthBar* bar = castleBar.Get()) bar->Show(health, fullHealth);
  if (ScreenPulse* pulse = hitPulse.Get()) pulse->Pulse();
  Shake(kGateHitShake, kGateHitShakeStrength);
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::MediumImpact);
}

void FeedbackManager::Shake(float duration, float strength) {
  CameraManager* camera = CameraManager::instance;
  if (!camera) return;
  camera->Shake(duration, strength);  // drawn from the cosmetic stream
  // Counts requests handed to a camera; with no camera nothing is counted.
  ++_shakesAsked;
}

// Without a UIManager the setting can't be read, and vibration counts as off.
bool FeedbackManager::VibrationOn() const { return UIManager::_uiManager && UIManager::_uiManager->isVibrationOn; }

void FeedbackManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, rewards, castleBar, hitPulse, pips, effects);
  inspector.Field("shakesAsked", _shakesAsked);
}

}  // namespace VellTemplate
