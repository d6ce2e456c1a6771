// Enemy: reactions to obstacles. The sandbags and razor wire that call these come later; until
// then their calls keep their place and do nothing, while the fall into a ditch, the leap, the
// release of a held enemy, the freeze and the thaw already work.
#include "engine/core/Random.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"
#include "game/obstacles/Ditch.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/state/LevelManager.h"
#include "presentation/camera/CameraManager.h"

namespace {

constexpr float kLeapDistance = 3;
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

void Enemy::InteractWithSandbag(SandBag*) {}
void Enemy::InteractWithRazorWire(RazorWire*) {}
void Enemy::StopInteractingWithSandBag() { Release(); }
void Enemy::StopInteractingWithRazorWire() { Release(); }
void Enemy::FallIntoDitch(Ditch* ditch) {
  if (isDying || isBoss || !ditch) return;
  if (isImmuneToDitch) return Leap();
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::LightImpact);
  RemoveFromEnemyList();
  isDying = true;
  for (int trigger : {Run, Attack0, Attack1, Leap1}) ResetTrigger(trigger);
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
    skinnedMeshRenderer->material = obstacles->enemyIceMaterial;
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
      skinnedMeshRenderer->material = obstacles->enemyDefaultMaterial;
    _materialPropertyBlock.SetFloat(kPassingToColor, 0);
    ApplyBodyBlock();
  }
  if (_animator) _animator->SetSpeed(1);
  if (freezeStartEffect) freezeStartEffect->GetSceneObject().SetActive(false);
  if (col) col->SetEnabled(true);
  if (iceShatterCollider) iceShatterCollider->SetEnabled(false);
}

void Enemy::ReleaseCheck() {
  // No enemy stays held once no obstacle stands.
  if (isDying || !navMeshAgent || navMeshAgent->UpdatePosition()) return;
  if (allObstacleEndControl && allObstacleEndControl->transform.ChildCount() > 0) return;
  Release();
}

void Enemy::Release() {
  if (!navMeshAgent) return;
  navMeshAgent->SetAcceleration(_accelerationMove);
  navMeshAgent->SetSpeed(OwnSpeed());
  navMeshAgent->SetUpdatePosition(true);
}
