// Enemy: reactions to obstacles. Sandbags and razor wire hold an enemy where it stands (an
// immune one leaps over), the enemies behind a held one creep up and stand in turn inside the
// segments' effect areas; the fall into a ditch, the leap, the freeze and the thaw. The boss
// ignores every obstacle.
#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/physics/Tags.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"
#include "game/obstacles/Ditch.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/obstacles/RazorWire.h"
#include "game/obstacles/SandBag.h"
#include "game/state/LevelManager.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/feedback/FeedbackManager.h"

namespace {

constexpr float kLeapDistance = 3;
constexpr float kHeldDrift = 1e-4f;  // squared units on the ground
constexpr float kLeapDuration = 0.8f;
constexpr int kLeapingPriority = 99;
constexpr int kFallingPriority = 99;
constexpr float kFallScale = 0.8f;
constexpr float kFallShrinkDuration = 0.5f;
constexpr float kFallDepth = -3;
constexpr float kFallBehind = 0.5f;  // lands a little on the base's side of the spot's centre
constexpr float kFallPower = 1.5f;
constexpr float kFallDuration = 0.8f;
constexpr float kSplashBelow = -0.5f;
constexpr float kSplashHeight = -0.8f;
constexpr float kFreezeDuration = 5;  // without an obstacle manager to say how long
const char* const kPassingToColor = "_PassingtoColorA";

}  // namespace

void Enemy::InteractWithSandbag(SandBag* sandBag) {
  if (sandBag) InteractWithObstacle(isImmuneToSandbag, *sandBag);
}

void Enemy::InteractWithRazorWire(RazorWire* razorWire) {
  if (razorWire) InteractWithObstacle(isImmuneToRazorWire, *razorWire);
}

void Enemy::InteractWithObstacle(bool immune, const engine::Component& obstacle) {
  if (isDying || isBoss) return;
  if (immune) return Leap();
  // Already past it (the base lies at smaller z): a touch from behind holds nobody.
  if (GetTransform().Position().z < obstacle.GetTransform().Position().z) return;
  Hold();
}

// A dying enemy stays as its death left it: set walking, a falling body would be pulled back
// onto the field.
void Enemy::StopInteractingWithSandBag() {
  if (!isDying) Release();
}

void Enemy::StopInteractingWithRazorWire() {
  if (!isDying) Release();
}

void Enemy::OnTriggerStay(engine::Collider& other) {
  if (other.GetSceneObject().CompareTag(engine::Tags::ObstacleEffectArea)) StayInObstacleEffectArea(other);
}

void Enemy::OnTriggerExit(engine::Collider& other) {
  const engine::SceneObject& object = other.GetSceneObject();
  if (object.CompareTag(engine::Tags::Enemy)) return OnEnemyContactEnded(other);
  if (object.CompareTag(engine::Tags::ObstacleEffectArea)) LeaveObstacleEffectArea();
}

void Enemy::OnEnemyContact(const engine::Collider& other) {
  const Enemy* front = other.GetSceneObject().GetComponent<Enemy>();
  if (!front || front == this || isBoss || isDying || !navMeshAgent || !front->navMeshAgent) return;
  const engine::NavAgent& ahead = *front->navMeshAgent;
  // Walking freely: neither held nor creeping at this enemy's queueing pace.
  if (ahead.UpdatePosition() && ahead.Speed() != smoothStopSpeed) return;
  if (front->_isFrozen || front->isDying || !_obstacleEffectArea) return;
  navMeshAgent->SetAcceleration(_accelerationStop);
  navMeshAgent->SetSpeed(smoothStopSpeed);
}

void Enemy::OnEnemyContactEnded(const engine::Collider& other) {
  const Enemy* front = other.GetSceneObject().GetComponent<Enemy>();
  if (!front || front == this || isBoss || isDying || _isFrozen || !navMeshAgent || !front->navMeshAgent) return;
  // The queue moves on behind an enemy that walks again.
  if (front->navMeshAgent->Speed() != WalkingSpeed()) return;
  navMeshAgent->SetAcceleration(_accelerationMove);
  navMeshAgent->SetSpeed(WalkingSpeed());
}

void Enemy::StayInObstacleEffectArea(const engine::Collider& area) {
  // Past the line the area holds nobody: a leaper lands there, slowed by its landing.
  if (isBoss || isDying || GetTransform().Position().z < area.GetTransform().Position().z) return;
  SetObstacleEffectArea(true);
  // A leap's own stop is no reason to hold it: it would land and stand on the far side.
  if (_isLeaping || !navMeshAgent) return;
  if (glm::length(navMeshAgent->Velocity()) < kEffectAreaHoldBelow) Hold();
}

void Enemy::LeaveObstacleEffectArea() {
  if (isBoss || isDying) return;
  SetObstacleEffectArea(false);
  if (!navMeshAgent) return;
  WalkOn(WalkingSpeed());
  navMeshAgent->SetUpdatePosition(true);
  if (_animator && !_isFrozen) _animator->SetSpeed(1);
  UpdateQueueSensor();
}

void Enemy::SetObstacleEffectArea(bool inside) {
  _obstacleEffectArea = inside;
  UpdateQueueSensor();
}

// Only an enemy that still walks inside an effect area looks out for one held in front of it.
void Enemy::UpdateQueueSensor() {
  const bool looking = _obstacleEffectArea && !IsHeld();
  if (queueSensor && queueSensor->Enabled() != looking) queueSensor->SetEnabled(looking);
}

bool Enemy::IsHeld() const { return navMeshAgent && !navMeshAgent->UpdatePosition() && !isDying; }

// Frozen (its body collider off, it has left the segment and its area) it stays put until it
// thaws: a slow start would let the ice slide on.
void Enemy::WalkOn(float speed) {
  navMeshAgent->SetAcceleration(_isFrozen ? _accelerationStop : _accelerationMove);
  navMeshAgent->SetSpeed(_isFrozen ? hardStopSpeed : speed);
}

void Enemy::Hold() {
  if (!navMeshAgent) return;
  // Held already, nothing has set it going or pushed the body since: the agent stands where the
  // body does.
  const glm::vec3 drift = navMeshAgent->NextPosition() - GetTransform().Position();
  if (!navMeshAgent->UpdatePosition() && navMeshAgent->Speed() == hardStopSpeed &&
      navMeshAgent->Acceleration() == _accelerationStop && drift.x * drift.x + drift.z * drift.z < kHeldDrift)
    return;
  navMeshAgent->SetAcceleration(_accelerationStop);
  navMeshAgent->SetSpeed(hardStopSpeed);
  navMeshAgent->SetUpdatePosition(false);
  navMeshAgent->SetNextPosition(GetTransform().Position());
  if (_animator && !_isFrozen) _animator->SetSpeed(kPushAnimationSpeed);
  UpdateQueueSensor();
}
void Enemy::FallIntoDitch(Ditch* ditch) {
  if (isDying || isBoss || !ditch) return;
  if (isImmuneToDitch) return Leap();
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::LightImpact);
  RemoveFromEnemyList();
  isDying = true;
  if (auto* feedback = VellTemplate::FeedbackManager::instance) feedback->EnemyGone(GetSceneObject());
  if (_animator && !_isFrozen) _animator->SetSpeed(1);
  for (int trigger : {Run, Attack0, Attack1, Leap1}) ResetTrigger(trigger);
  CountKill(KillCause::Ditch);
  if (VellTemplate::LevelManager* level = VellTemplate::LevelManager::instance) level->IncreaseKilledEnemyAmount();
  PayReward(engine::Random::Range(kMinFallReward, kMaxFallReward + 1));
  if (col) col->SetEnabled(false);
  SetSpeed(hardStopSpeed);
  if (navMeshAgent) {
    navMeshAgent->SetAvoidancePriority(kFallingPriority);
    // The agent would hold the body on the walkable ground; the fall takes it below.
    navMeshAgent->SetUpdatePosition(false);
  }
  RaiseEnemyDied();
  SetTrigger(Fall);
  engine::Transform& transform = GetTransform();
  engine::Tweens::Scale(transform, kFallScale * _beginScale, kFallShrinkDuration);
  const glm::vec3 hole = ditch->GetTransform().Position();
  engine::Ref<Ditch> into(ditch);
  engine::Tweens::Jump(transform, {hole.x, kFallDepth, hole.z - kFallBehind}, kFallPower, 1, kFallDuration)
      .OnUpdate([this] { SplashCheck(); })
      .OnComplete([this, into] {
        LeaveToPool();
        if (Ditch* fallenInto = into.Get()) fallenInto->IncreaseFellEnemyAmount();
        for (const auto& source : splashAudioSources)
          if (source) source->GetSceneObject().SetActive(false);
      });
}

void Enemy::SplashCheck() {
  if (GetTransform().Position().y >= kSplashBelow || !waterSplashEffect) return;
  engine::SceneObject& splash = waterSplashEffect->GetSceneObject();
  if (splash.ActiveSelf()) return;
  splash.transform.SetParent(nullptr);
  const glm::vec3 at = GetTransform().Position();
  splash.transform.SetPosition({at.x, kSplashHeight, at.z});
  splash.SetActive(true);
  waterSplashEffect->Play();
  if (auto* feedback = VellTemplate::FeedbackManager::instance) feedback->Splashed({at.x, kSplashHeight, at.z});
  if (splashAudioSources.empty()) return;
  const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(splashAudioSources.size())));
  if (const auto& source = splashAudioSources[pick]; source && SoundOn()) source->GetSceneObject().SetActive(true);
}

void Enemy::Leap() {
  if (_isLeaping || isDying) return;
  _isLeaping = true;
  SetTrigger(Leap1);
  SetSpeed(0);
  if (navMeshAgent) navMeshAgent->SetAvoidancePriority(kLeapingPriority);
  engine::Transform& transform = GetTransform();
  engine::Tweens::Jump(transform, transform.Position() + kLeapDistance * transform.Forward(), jumpPower, 1,
                       kLeapDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        SetSpeed(_isFrozen ? hardStopSpeed : OwnSpeed());  // frozen in mid-air, it lands frozen
        if (navMeshAgent) navMeshAgent->SetAvoidancePriority(0);
        _isLeaping = false;
      });
}

void Enemy::JumpEndEvent() { SetTrigger(isDying ? Die : Run); }

// The activator's wall met this enemy's body. The body collider gives way to the shatter body,
// which the shatter ray finds; the pose holds; the enemy thaws by itself later.
void Enemy::OnActivateFreeze() {
  // A dying body is left to its death (frozen it would stand, iced, where it fell).
  if (isImmuneToFreeze || isDying || _isFrozen) return;
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::LightImpact);
  _isFrozen = true;
  _thawHeld = false;
  if (col) col->SetEnabled(false);
  if (iceShatterCollider) iceShatterCollider->SetEnabled(true);
  SetSpeed(hardStopSpeed);
  // Stops on the spot, not after a slide: a slow release acceleration may be set.
  if (navMeshAgent) navMeshAgent->SetAcceleration(_accelerationStop);
  if (_animator) _animator->SetSpeed(0);
  if (freezeStartEffect) {
    freezeStartEffect->GetSceneObject().SetActive(true);
    freezeStartEffect->Play();
  }
  const ObstacleManager* obstacles = ObstacleManager::Instance;
  if (obstacles && obstacles->enemyIceMaterial && skinnedMeshRenderer) {
    skinnedMeshRenderer->SetMaterial(obstacles->enemyIceMaterial);
    // The body's block would hide the ice's own wash towards its colour; it takes it over.
    _materialPropertyBlock.SetFloat(kPassingToColor, obstacles->enemyIceMaterial->GetFloat(kPassingToColor));
    ApplyBodyBlock();
  }
  _thawRoutine.Stop();
  _thawRoutine = StartRoutine(ThawAfter(obstacles ? obstacles->freezeDuration : kFreezeDuration));
}

engine::Routine Enemy::ThawAfter(float seconds) {
  co_await engine::Wait(seconds);
  OnDeactivateFreeze();
}

bool Enemy::ThawMustWait() const {
  const auto* camera = VellTemplate::CameraManager::instance;
  return _haltedByBoss || (camera && camera->isBossViewActive);
}

void Enemy::OnDeactivateFreeze() {
  if (!_isFrozen) return;
  // While the camera shows the boss (or its roar holds the field) the thaw waits; it runs in the
  // first frame after both have ended, so that no enemy stays frozen for good.
  if (ThawMustWait()) {
    _thawHeld = true;
    return;
  }
  _isFrozen = false;
  _thawHeld = false;
  if (!isDying) {
    // One that was fighting a guard or a gate goes on fighting where it stands.
    SetSpeed(_isRunning ? OwnSpeed() : hardStopSpeed);
    const ObstacleManager* obstacles = ObstacleManager::Instance;
    if (obstacles && obstacles->enemyDefaultMaterial && skinnedMeshRenderer)
      skinnedMeshRenderer->SetMaterial(obstacles->enemyDefaultMaterial);
    _materialPropertyBlock.SetFloat(kPassingToColor, 0);
    ApplyBodyBlock();
  }
  if (_animator) _animator->SetSpeed(1);
  if (freezeStartEffect) freezeStartEffect->GetSceneObject().SetActive(false);
  if (col) col->SetEnabled(true);
  if (iceShatterCollider) iceShatterCollider->SetEnabled(false);
}

void Enemy::ReleaseCheck() {
  // No enemy stays held once no obstacle stands, neither finished lines nor the one being drawn.
  if (isDying || !navMeshAgent || navMeshAgent->UpdatePosition()) return;
  if (allObstacleEndControl && allObstacleEndControl->transform.ChildCount() > 0) return;
  if (allObstacleNewControl && allObstacleNewControl->transform.ChildCount() > 0) return;
  Release();
}

void Enemy::Release() {
  if (!navMeshAgent) return;
  WalkOn(OwnSpeed());
  navMeshAgent->SetUpdatePosition(true);
  if (_animator && !_isFrozen) _animator->SetSpeed(1);
  UpdateQueueSensor();
}
