#pragma once
// Guard: a rifleman posted in front of the base. Its sensor (GuardShootingSensor, on a child)
// lists the enemies that come near; the guard turns to the nearest one no other guard has just
// picked and fires pooled bullets at it, one per shooting interval of the current guard level,
// each released by the shoot clip's ShootEvent. Enemies wear its health down; at zero it dies.
//
//   if (!guard->IsDying() && guard->TakeDamage(damage)) ...   // an enemy's blow
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

class Enemy;

class Guard : public engine::Component {
 public:
  static constexpr float kTurnDuration = 0.6f;
  static constexpr float kDeathEffectDelay = 0.3f;
  // After its fall (the die clip), a dead guard sinks from view, shrinking, rather than lying on.
  static constexpr float kSinkAfter = 0.9f;  // seconds after the death effect
  static constexpr float kSinkDuration = 0.6f;
  static constexpr float kSinkDepth = 1.2f;
  static constexpr float kMinDirection = 0.00001f;

  // Animation trigger ids of "shoot" and "die".
  static const int Shoot, Die1;

  std::vector<engine::Ref<Enemy>> nearbyEnemies;  // in order of entry; an enemy may be listed twice
  engine::Ref<engine::ParticleSystem> shootMuzzleEffect;  // its object also carries the shot's sound
  engine::Ref<engine::SceneObject> deathEffect;
  int health = 3;

  // True if the guard is dead or dying afterwards.
  bool TakeDamage(int damageTaken);
  void Die();
  void ShootEvent();
  void OnEnemyDied(Enemy* enemy);
  void OnLevelEnd(bool isSuccess);
  void FindTarget();
  engine::Routine ShootEnum();
  engine::Routine ActivateDeathEffect();

  bool IsDying() const { return _isDying; }
  Enemy* Target() const;
  bool CanShoot() const { return _canShoot; }

  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void TurnToTarget();
  void SinkFromView();
  bool VibrationOn() const;

  engine::Ref<engine::Animator> _animator;
  engine::Ref<Enemy> _target;
  bool _canShoot = true;
  engine::Ref<engine::AudioSource> _shootAudioSource;
  bool _isDying = false;
};
