// Enemy: reactions to obstacles. The sandbags, razor wire and ditches that call these come
// later; until then the calls that need the obstacle itself keep their place and do nothing,
// while the leap, the release of a held enemy and the thaw already work.
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"
#include "presentation/camera/CameraManager.h"

namespace {

constexpr float kLeapDistance = 3;
constexpr float kLeapDuration = 0.8f;
constexpr int kLeapingPriority = 99;

}  // namespace

void Enemy::InteractWithSandbag(SandBag*) {}
void Enemy::InteractWithRazorWire(RazorWire*) {}
void Enemy::StopInteractingWithSandBag() { Release(); }
void Enemy::StopInteractingWithRazorWire() { Release(); }
void Enemy::FallIntoDitch(Ditch*) {}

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
        SetSpeed(OwnSpeed());
        if (navMeshAgent) navMeshAgent->SetAvoidancePriority(0);
        _isLeaping = false;
      });
}

void Enemy::JumpEndEvent() { SetTrigger(isDying ? Die : Run); }

void Enemy::OnDeactivateFreeze() {
  const auto* camera = VellTemplate::CameraManager::instance;
  // A thaw during the boss view waits for the next restart of the enemies.
  if (!_isFrozen || (camera && camera->isBossViewActive)) return;
  _isFrozen = false;
  if (!isDying) SetSpeed(OwnSpeed());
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
