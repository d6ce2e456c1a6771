// Enemy: attacks on guards and the base, damage, death and the way back to the pool.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/guards/Guard.h"
#include "game/state/LevelManager.h"
#include "game/state/LevelStats.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/feedback/FeedbackManager.h"
#include "presentation/sound/SoundManager.h"

using VellTemplate::LevelManager;

namespace {

constexpr float kDeathFadeDuration = 0.6f;
constexpr float kShrinkDuration = 0.6f;
constexpr int kDyingPriority = 99;
constexpr float kRewardAbove = 2.2f;  // where a kill's "+N" starts, over the feet at scale 1
const char* const kPassingToColor = "_PassingtoColorA";
const char* const kPassingColor = "_PassingColor";
constexpr glm::vec4 kHitFlashColor{1, 1, 1, 1};
constexpr float kHitFlashStrength = 0.8f;
constexpr float kHitFlashDuration = 0.06f;

template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r == item; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

bool Enemy::TakeDamage(int damageTaken) {
  health -= damageTaken;
  _totalDamageTaken += damageTaken;
  if (_totalDamageTaken >= kRoarDamage) {
    _totalDamageTaken = 0;
    if (health >= 1) Roar();
  }
  return health <= 0;
}

void Enemy::GetShot(int damageTaken) { GetShotBy(damageTaken, KillCause::Guards); }

void Enemy::GetShotBy(int damageTaken, KillCause cause) {
  if (isDying) return;
  const bool dies = TakeDamage(damageTaken);
  ShowHurt();
  if (!dies) return;
  isDying = true;
  CountKill(cause);
  for (int trigger : {Run, Attack0, Attack1, Leap1}) ResetTrigger(trigger);
  if (isBoss) ResetTrigger(Roar1);
  if (LevelManager* level = LevelManager::instance) level->IncreaseKilledEnemyAmount();
  RaiseEnemyDied();
  PayReward(engine::Random::Range(kMinKillReward, kMaxKillReward + 1));
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::LightImpact);
  if (_isFrozen) PlayShatter();
  else if (!isBoss) PlayDeathFade();
  SetSpeed(hardStopSpeed);
  if (navMeshAgent) navMeshAgent->SetAvoidancePriority(kDyingPriority);
  // A hit while pushing at a line would play the fall at the push's slowed pace.
  if (_animator && !_isFrozen) _animator->SetSpeed(1);
  SetTrigger(Die);
  RemoveFromEnemyList();
  if (navMeshAgent) {
    navMeshAgent->SetUpdatePosition(false);
    navMeshAgent->SetEnabled(false);
  }
  if (deadParticle && !deadParticle->IsPlaying()) deadParticle->Play();
}

void Enemy::ShowHurt() {
  auto* feedback = VellTemplate::FeedbackManager::instance;
  if (feedback && !isBoss) feedback->EnemyHurt(GetSceneObject(), health, maxHealth);  // the boss has its HUD bar
  if (health > 0 && !_isFrozen && !engine::Accessibility::ReducedMotion()) FlashHit();
  else if (_hitFlash.IsActive()) {
    _hitFlash.Kill();
    EndHitFlash();  // the death fade starts from the body's own colour
  }
}

// White for a moment: the body's wash towards its passing colour is lent to the flash.
void Enemy::FlashHit() {
  _hitFlash.Kill();
  _materialPropertyBlock.SetColor(kPassingColor, kHitFlashColor);
  _materialPropertyBlock.SetFloat(kPassingToColor, kHitFlashStrength);
  ApplyBodyBlock();
  _hitFlash = engine::Tweens::To(*this, 0, 1, kHitFlashDuration, [](float) {}).OnComplete([this] { EndHitFlash(); });
}

void Enemy::EndHitFlash() {
  _materialPropertyBlock.RemoveColor(kPassingColor);
  // Dying or frozen, the fade or the ice has set the wash since; it stays theirs.
  if (!isDying && !_isFrozen) _materialPropertyBlock.SetFloat(kPassingToColor, 0);
  ApplyBodyBlock();
}

void Enemy::PlayDeathFade() {
  engine::Tweens::To(*this, 0, 1, kDeathFadeDuration, [this](float value) {
    _materialPropertyBlock.SetFloat(kPassingToColor, value);
    ApplyBodyBlock();
  });
}

void Enemy::PlayShatter() {
  if (skinnedMeshRenderer) skinnedMeshRenderer->SetEnabled(false);
  // Nothing is left to touch: a finger now reaches the frozen enemy behind.
  if (iceShatterCollider) iceShatterCollider->SetEnabled(false);
  if (iceShatterEffect) {
    // Shown afresh, so that its flash and frost (child effects that play when shown) come too.
    engine::SceneObject& burst = iceShatterEffect->GetSceneObject();
    burst.SetActive(false);
    burst.SetActive(true);
    iceShatterEffect->Play();
  }
  if (_animator) _animator->SetSpeed(1);
  if (iceShatterAudioSource) iceShatterAudioSource->GetSceneObject().SetActive(true);
  if (auto* feedback = VellTemplate::FeedbackManager::instance) feedback->Shattered(GetTransform().Position());
}

void Enemy::AttackEvent() {
  if (Guard* guard = _targetGuard.Get()) {
    if (!guard->IsDying()) {
      guard->health -= damage;
      if (guard->health <= 0) guard->Die();
    }
    if (guard->IsDying()) TurnToNextGuard(guard);
  } else if (AllyBase* base = _targetBase.Get()) {
    base->TakeDamage(static_cast<float>(damage));
    SetSpeed(OwnSpeed());
  }
  if (!isBoss) return;
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::HeavyImpact);
  ShakeCamera(1.25f, 5, 8, 5, true);
}

void Enemy::TurnToNextGuard(Guard* fallen) {
  RemoveFirst(_nearbyGuards, fallen);
  if (!_nearbyGuards.empty()) {
    _targetGuard = _nearbyGuards.front();
    return;
  }
  _targetGuard = nullptr;
  SetTrigger(Run);
  _isRunning = true;
  SetSpeed(OwnSpeed());
  // The boss goes for the base by itself; others wait until they touch a gate.
  const LevelManager* level = LevelManager::instance;
  if (isBoss && level && level->guards.empty()) _targetBase = LevelBase();
  if (!_targetBase) return;
  _isRunning = false;
  SetSpeed(hardStopSpeed);
  SetRandomAttackTrigger();
}

void Enemy::DeathEvent() { StartRoutine(DelayLeavingToPool(kLeaveToPoolDelay)); }

engine::Routine Enemy::DelayLeavingToPool(float delay) {
  co_await engine::Wait(delay);
  engine::Tweens::Scale(GetTransform(), glm::vec3(0), kShrinkDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        if (iceShatterAudioSource) iceShatterAudioSource->GetSceneObject().SetActive(false);
        LeaveToPool();
      });
}

void Enemy::GiantDeathEvent() {
  VellTemplate::SoundManager::PlayEffect(bossDeathAudioSource.Get(), VellTemplate::SoundPriority::World);
  if (!isBoss) return;
  LevelManager* level = LevelManager::instance;
  if (!level) return;
  auto& list = level->enemyList;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n && !list.empty(); ++i) {
    Enemy* first = list.front().Get();
    if (!first) {
      list.erase(list.begin());  // a copy destroyed with its scene: nothing to kill
      continue;
    }
    if (!first->isBoss) first->GetShotBy(first->maxHealth, _killedBy);
  }
}

void Enemy::LeaveToPool() {
  const LevelManager* level = LevelManager::instance;
  if (level && level->levelData && level->levelData->enemySpawner) {
    level->levelData->enemySpawner->LeaveToPool(this);
    return;
  }
  engine::Log::Warning("Enemy \"{}\": the level has no active spawner to return to; it is put away",
                       GetSceneObject().Name());
  GetSceneObject().SetActive(false);
}

void Enemy::PayReward(int amount) {
  // The economy owns the coins; without it in the scene a kill pays nothing.
  UpgradeManager* economy = UpgradeManager::Instance;
  if (!economy) return;
  economy->PayKill(amount);
  economy->EarnedCoin += static_cast<float>(amount);
  VellTemplate::SoundManager::PlayNamed("coin");
  if (auto* feedback = VellTemplate::FeedbackManager::instance)
    feedback->Reward(GetTransform().Position() + glm::vec3(0, kRewardAbove * _beginScale.y, 0), amount);
}

void Enemy::CountKill(KillCause cause) {
  _killedBy = cause;
  if (VellTemplate::LevelStats* stats = VellTemplate::LevelStats::instance) stats->CountKill(cause);
}

void Enemy::RemoveFromEnemyList() {
  if (LevelManager* level = LevelManager::instance) RemoveFirst(level->enemyList, this);
}

void Enemy::RaiseEnemyDied() {
  if (LevelManager* level = LevelManager::instance) level->onEnemyDied.Invoke(this);
}

// Through the camera's one shake: a step during a stronger shake adds nothing.
void Enemy::ShakeCamera(float duration, float strength, int vibrato, float randomness, bool cubic) {
  if (auto* camera = VellTemplate::CameraManager::instance)
    camera->BossShake(duration, strength, vibrato, randomness, cubic ? engine::Ease::OutCubic : engine::Ease::Linear);
}
