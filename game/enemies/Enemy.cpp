// Enemy: activation, movement on the agent, targeting, the end of a level; the scripting table.
// The boss is in EnemyBoss.cpp, damage and death in EnemyCombat.cpp, obstacle reactions in
// EnemyReactions.cpp.
#include "game/enemies/Enemy.h"

#include <algorithm>
#include <string>

#include <glm/gtx/norm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Tags.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/AllyBase.h"
#include "game/guards/Guard.h"
#include "game/powerups/AircraftRocket.h"
#include "game/powerups/BalloonBomber.h"
#include "game/powerups/Missile.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/hud/UIManager.h"

using VellTemplate::GameManager;
using VellTemplate::LevelManager;

const int Enemy::Fall = engine::Animator::StringToHash("fall");
const int Enemy::Die = engine::Animator::StringToHash("die");
const int Enemy::Attack0 = engine::Animator::StringToHash("attack-0");
const int Enemy::Attack1 = engine::Animator::StringToHash("attack-1");
const int Enemy::Run = engine::Animator::StringToHash("run");
const int Enemy::Leap1 = engine::Animator::StringToHash("leap");
const int Enemy::Roar1 = engine::Animator::StringToHash("roar");

namespace {

constexpr float kGrowDuration = 0.6f;
constexpr float kGuardTurnDuration = 0.3f;
constexpr float kGuardFollowDuration = 0.1f;
constexpr float kNoDestination = 1e-10f;
const char* const kPassingToColor = "_PassingtoColorA";

// Which power-up a blast volume belongs to: it hangs under its rocket, missile or balloon.
KillCause BlastSource(const engine::SceneObject& blast) {
  for (const engine::Transform* t = &blast.transform; t; t = t->Parent()) {
    const engine::SceneObject& owner = t->GetSceneObject();
    if (owner.GetComponent<Missile>()) return KillCause::MissileLauncher;
    if (owner.GetComponent<BalloonBomber>()) return KillCause::BalloonBomber;
    if (owner.GetComponent<AircraftRocket>()) return KillCause::Aircraft;
  }
  return KillCause::Aircraft;
}

}  // namespace

void Enemy::Awake() {
  _beginScale = GetTransform().LocalScale();
  // Also here, not only at the first frame: a hit in the frame of the spawn still plays the death.
  _animator = GetSceneObject().GetComponent<engine::Animator>();
}

void Enemy::Start() {
  if (!allObstacleEndControl) allObstacleEndControl = engine::Engine::Current().FindObject("EndGenerateItemsParent");
  if (!allObstacleNewControl) allObstacleNewControl = engine::Engine::Current().FindObject("NewGenerateItemsParent");
  if (col) col->SetTrigger(false);
  _isRunning = true;
  _animator = GetSceneObject().GetComponent<engine::Animator>();
  _levelManager = LevelManager::instance;
  if (_levelManager) _levelManager->endGameEvent.Subscribe(this, [this](bool success) { OnEndGame(success); });
  FindTarget();
  if (isBoss) {
    ActivateBossMovement();
    return;
  }
  if (!_levelManager) return;
  _levelManager->onEnemiesStoppedMoving.Subscribe(this, [this] { OnEnemyStoppedMoving(); });
  _levelManager->onEnemiesRestartedMoving.Subscribe(this, [this] { OnEnemyRestartedMoving(); });
  _levelManager->onEnemiesRestartedMoving.Subscribe(this, [this] { OnDeactivateFreeze(); });
}

void Enemy::Activate() {
  if (!isBoss) health = maxHealth;
  isDying = false;
  isTargeted = false;
  ForgetPreviousLife();
  if (navMeshAgent) {
    navMeshAgent->SetEnabled(true);
    navMeshAgent->SetUpdatePosition(true);
    navMeshAgent->SetAcceleration(_accelerationStop);
    navMeshAgent->SetSpeed(OwnSpeed());
    navMeshAgent->SetAvoidancePriority(0);
  }
  if (col) col->SetEnabled(true);
  if (iceShatterCollider) iceShatterCollider->SetEnabled(false);
  if (skinnedMeshRenderer) skinnedMeshRenderer->SetEnabled(true);
  // Guards may still list this enemy from its previous life.
  RaiseEnemyDied();
  if (waterSplashEffect) waterSplashEffect->GetSceneObject().SetActive(false);
  // Left shown by a shatter in the last life, it would burst again as the body comes back.
  if (iceShatterEffect) iceShatterEffect->GetSceneObject().SetActive(false);
  _materialPropertyBlock.SetFloat(kPassingToColor, 0);
  ApplyBodyBlock();
  const auto* game = GameManager::instance;
  if (skinnedMeshRenderer && game && game->enemyMaterial) skinnedMeshRenderer->SetMaterial(game->enemyMaterial);
  GetSceneObject().SetActive(true);
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(glm::vec3(0));
  engine::Tweens::Scale(transform, _beginScale, kGrowDuration).SetEase(engine::Ease::OutBack);
  if (iceShatterEffect) iceShatterEffect->Stop();
  if (freezeStartEffect) freezeStartEffect->Stop();
}

void Enemy::ForgetPreviousLife() {
  // A copy back from the pool kept the guard it fought, its stops and its roar: with them it would
  // stand at the next guard it met without attacking, and a roar cut short would never come again.
  _isRunning = true;
  _isLeaping = false;
  _targetGuard = {};
  _targetBase = {};
  _nearbyGuards.clear();
  SetObstacleEffectArea(false);
  _totalDamageTaken = 0;
  _isRoaring = false;
  _roaredRecently = false;
  // Frozen or held at a line in its last life, the pose would stay stopped or slowed.
  if (_animator) _animator->SetSpeed(1);
  _isFrozen = false;
  _thawHeld = false;
  _haltedByBoss = false;
}

void Enemy::FindTarget() {
  glm::vec3 base(0);
  if (!BasePosition(base) || !navMeshAgent || !navMeshAgent->IsActiveAndEnabled()) return;
  navMeshAgent->SetDestination(base);
}

void Enemy::Update() {
  // A re-enabled agent forgets its destination; a disabled one (dying) is left alone.
  if (navMeshAgent && navMeshAgent->IsActiveAndEnabled() &&
      glm::distance2(navMeshAgent->Destination(), GetTransform().Position()) < kNoDestination)
    FindTarget();
  if (_targetGuard) {
    LookAtTargetGuard(kGuardFollowDuration);
    KeepOffTargetGuard();
  }
  ReleaseCheck();
  if (_thawHeld && !ThawMustWait()) OnDeactivateFreeze();
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& object = other.GetSceneObject();
  // Obstacle and power-up tags are tried first so that they win over a guard or a gate on the
  // same object.
  if (object.CompareTag(engine::Tags::Enemy)) return OnEnemyContact(other);
  if (object.CompareTag(engine::Tags::FreezeActivator)) return OnActivateFreeze();
  if (object.CompareTag(engine::Tags::LavaRock)) return Burn(object.transform.Position());
  if (object.CompareTag(engine::Tags::Rocket)) return GetHitByRocket(object.transform.Position(), BlastSource(object));
  if (object.CompareTag(engine::Tags::Guard)) return OnGuardContact(other);
  if (object.CompareTag(engine::Tags::Gate)) return OnGateContact();
}

void Enemy::OnGuardContact(engine::Collider& other) {
  if (isDying) return;
  Guard* guard = other.GetSceneObject().GetComponent<Guard>();
  if (!guard) return;
  _isRunning = false;
  SetSpeed(hardStopSpeed);
  _nearbyGuards.emplace_back(guard);
  if (_targetGuard) return;
  SetRandomAttackTrigger();
  _targetGuard = guard;
  LookAtTargetGuard(kGuardTurnDuration);
}

// The crowd behind pushes an attacker on; it stands at the guard's edge, not inside the guard.
void Enemy::KeepOffTargetGuard() {
  const Guard* guard = _targetGuard.Get();
  if (isDying || _isFrozen || !guard || !navMeshAgent || !navMeshAgent->UpdatePosition()) return;
  const auto* box = guard->GetSceneObject().GetComponent<engine::BoxCollider>();
  const auto* body = dynamic_cast<const engine::CapsuleCollider*>(col.Get());
  // Still touching it by a hair, so that the contact holds.
  const float edge = (box ? 0.5f * std::max(box->Size().x, box->Size().z) : kGuardHalfWidth) +
                     (body ? body->Radius() : navMeshAgent->Radius()) - kGuardContactDepth;
  const glm::vec3 at = GetTransform().Position();
  glm::vec3 away = at - guard->GetTransform().Position();
  away.y = 0;
  const float distance = glm::length(away);
  if (distance >= edge || distance < 1e-4f) return;
  GetTransform().SetPosition(at + away * ((edge - distance) / distance));
}

void Enemy::OnGateContact() {
  // While any guard lives the base cannot be attacked: the enemy keeps pressing against it.
  if (isDying || (_levelManager && !_levelManager->guards.empty())) return;
  _isRunning = false;
  SetSpeed(hardStopSpeed);
  SetRandomAttackTrigger();
  _targetBase = LevelBase();
}

void Enemy::OnEndGame(bool isSuccess) {
  if (isSuccess || !navMeshAgent || !navMeshAgent->IsActiveAndEnabled()) return;
  if (!_isFrozen) SetSpeed(OwnSpeed());  // a frozen one runs after its thaw
  if (!_isRunning) {
    _isRunning = true;
    SetTrigger(Run);
  }
  glm::vec3 base(0);
  if (BasePosition(base)) navMeshAgent->SetDestination(base - kEndGameRunBehind * glm::vec3(0, 0, 1));
}

void Enemy::OnEnemyStoppedMoving() {
  _haltedByBoss = true;
  SetSpeed(0);
}

void Enemy::OnEnemyRestartedMoving() {
  _haltedByBoss = false;
  // A frozen enemy stays where it stands; its thaw (the next listener) decides.
  if (_isFrozen) return;
  SetSpeed(WalkingSpeed());
}

float Enemy::WalkingSpeed() const {
  return GameManager::instance ? GameManager::instance->enemyNavmeshAgentSpeed : OwnSpeed();
}

engine::Routine Enemy::GetTargeted() {
  if (isTargeted) co_return;
  engine::Ref<Enemy> self(this);
  isTargeted = true;
  co_await engine::Wait(kTargetedTime);
  if (self) self->isTargeted = false;
}

float Enemy::OwnSpeed() const {
  if (isBoss) return kBossSpeed;
  return GameManager::instance ? GameManager::instance->enemyNavmeshAgentSpeed : 4;
}

Guard* Enemy::TargetGuard() const { return _targetGuard.Get(); }
AllyBase* Enemy::TargetBase() const { return _targetBase.Get(); }

bool Enemy::BasePosition(glm::vec3& out) const {
  const LevelManager* level = LevelManager::instance;
  if (!level || !level->levelData || !level->levelData->allyBase) return false;
  out = level->levelData->allyBase->transform.Position();
  return true;
}

AllyBase* Enemy::LevelBase() const {
  const LevelManager* level = LevelManager::instance;
  if (!level || !level->levelData || !level->levelData->allyBase) return nullptr;
  return level->levelData->allyBase->GetComponent<AllyBase>();
}

void Enemy::SetRandomAttackTrigger() { SetTrigger(engine::Random::Range(0, 2) == 0 ? Attack0 : Attack1); }

void Enemy::LookAtTargetGuard(float duration) {
  if (Guard* guard = _targetGuard.Get())
    engine::Tweens::LookAt(GetTransform(), guard->GetTransform().Position(), duration);
}

void Enemy::SetSpeed(float speed) {
  if (navMeshAgent) navMeshAgent->SetSpeed(speed);
}

void Enemy::SetTrigger(int id) {
  if (_animator) _animator->SetTrigger(id);
}

void Enemy::ResetTrigger(int id) {
  if (_animator) _animator->ResetTrigger(id);
}

void Enemy::ApplyBodyBlock() {
  if (skinnedMeshRenderer) skinnedMeshRenderer->SetPropertyBlock(_materialPropertyBlock);
}

bool Enemy::SoundOn() const {
  return VellTemplate::UIManager::_uiManager && VellTemplate::UIManager::_uiManager->isSoundOn;
}

bool Enemy::VibrationOn() const {
  return VellTemplate::UIManager::_uiManager && VellTemplate::UIManager::_uiManager->isVibrationOn;
}

void Enemy::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, isDying, isTargeted, isBoss, deadParticle, isImmuneToDitch, isImmuneToSandbag,
             isImmuneToRazorWire, isImmuneToFreeze, bulletPoints, damage, health, maxHealth, jumpPower,
             iceShatterAudioSource, splashAudioSources, freezeStartEffect, iceShatterEffect, waterSplashEffect,
             skinnedMeshRenderer, navMeshAgent, col, iceShatterCollider, bossWalkHoleCollider,
             bossFootstepAudioSource, bossGrowlAudioSource, bossDeathAudioSource, queueSensor, _isFrozen, _thawHeld,
             _haltedByBoss, _isRunning, _isLeaping, _targetGuard, _targetBase, _accelerationStop, _accelerationMove,
             hardStopSpeed, smoothStopSpeed, _obstacleEffectArea, _nearbyGuards, _totalDamageTaken, _isRoaring,
             _roaredRecently);
  inspector.Field("held", IsHeld());
}

bool Enemy::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  // Damage a script gives as no number counts as one point.
  return engine::Methods(*this, method, args)
             .On(GM_METHOD(GetShot), {.fallback = 1})
             .On(GM_METHOD(TakeDamage), {.fallback = 1})
             GM_METHODS(Activate, FindTarget, ArrangeBossHealth, Roar, Leap, OnActivateFreeze, OnDeactivateFreeze,
                        AttackEvent, DeathEvent, GiantDeathEvent, RoarEvent, RoarEndEvent, BossWalkEvent, JumpEndEvent)
         || Component::Invoke(method, args);
}
