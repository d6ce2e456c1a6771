#pragma once
// Enemy: every enemy on the battlefield, regular or boss. It is activated out of its spawner's
// pool, runs on its navigation agent towards the base, stops to attack the first guard it
// touches (the gates only once no guard lives), takes damage, dies and goes back to the pool.
// The boss enters with a roar that halts every other enemy, walks slowly with shaking steps,
// shows its health on the HUD, and its death clears the field.
//
//   enemy->GetShot(1);                   // a bullet hit
//   if (enemy->isDying) ...              // guards and bullets skip it
//
// Its sources, by part: Enemy.cpp (spawning, movement, targets, the end of a level, the script
// table), EnemyBoss.cpp (the boss, roars, footsteps), EnemyCombat.cpp (attacks, damage, death,
// the way back to the pool), EnemyReactions.cpp (obstacles, the leap, the freeze).
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/state/KillCause.h"

class AllyBase;
class Ditch;
class Guard;
class RazorWire;
class SandBag;

namespace VellTemplate {
class LevelManager;
}

class Enemy : public engine::Component {
 public:
  static constexpr float kBossSpeed = 1.5f;
  static constexpr int kRoarDamage = 9;  // damage since the last check that makes a survivor roar
  static constexpr float kRoarCooldown = 2.5f;
  static constexpr float kTargetedTime = 1;
  static constexpr float kGuardHalfWidth = 0.5f;  // a guard without its contact box
  static constexpr float kGuardContactDepth = 0.05f;  // how far an attacker's body overlaps the guard's
  static constexpr float kLeaveToPoolDelay = 0.3f;
  static constexpr float kEndGameRunBehind = 15;  // units behind the base after a lost level
  static constexpr int kMinKillReward = 3, kMaxKillReward = 7;
  static constexpr int kMinFallReward = 8, kMaxFallReward = 12;  // a fall into a ditch pays more
  // Inside an obstacle's effect area, an enemy slower than this (units per second) is held.
  static constexpr float kEffectAreaHoldBelow = 1;
  // A held enemy keeps running on the spot, slowed: it pushes at the line.
  static constexpr float kPushAnimationSpeed = 0.45f;
  // The lava rock and rocket blasts: the damage, the lava rock's push, a blast's throw (a random
  // distance and height about the middle values).
  static constexpr int kBlastDamage = 5;
  static constexpr float kBurnPush = 3, kBurnPushDuration = 1.5f;
  static constexpr float kThrowDistance = 2.5f, kThrowDistanceSpread = 0.5f;
  static constexpr float kThrowPower = 1.5f, kThrowPowerSpread = 0.3f;
  static constexpr float kThrowDuration = 0.6f;

  bool isDying = false;
  bool isTargeted = false;
  bool isBoss = false;
  engine::Ref<engine::ParticleSystem> deadParticle;
  bool isImmuneToDitch = false;
  bool isImmuneToSandbag = false;
  bool isImmuneToRazorWire = false;
  bool isImmuneToFreeze = false;
  std::vector<engine::Ref<engine::SceneObject>> bulletPoints;  // aim points on the body
  int damage = 1;
  int health = 1;
  int maxHealth = 1;
  float jumpPower = 2;
  engine::Ref<engine::AudioSource> iceShatterAudioSource;
  std::vector<engine::Ref<engine::AudioSource>> splashAudioSources;
  engine::Ref<engine::ParticleSystem> freezeStartEffect;
  engine::Ref<engine::ParticleSystem> iceShatterEffect;
  engine::Ref<engine::ParticleSystem> waterSplashEffect;
  engine::Ref<engine::MeshRenderer> skinnedMeshRenderer;
  engine::Ref<engine::NavAgent> navMeshAgent;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::Collider> iceShatterCollider;
  engine::Ref<engine::SceneObject> bossWalkHoleCollider;
  engine::Ref<engine::AudioSource> bossFootstepAudioSource;
  engine::Ref<engine::AudioSource> bossGrowlAudioSource;
  engine::Ref<engine::AudioSource> bossDeathAudioSource;
  // A trigger around the body, on only inside an obstacle's effect area: bodies are solid and
  // never report touching each other, so this is how an enemy notices the one it queues behind.
  engine::Ref<engine::Collider> queueSensor;
  float hardStopSpeed = 0;
  float smoothStopSpeed = 1;

  // Animation trigger ids of "fall", "die", "attack-0", "attack-1", "run", "leap" and "roar".
  static const int Fall, Die, Attack0, Attack1, Run, Leap1, Roar1;
  // The holder of standing obstacles ("EndGenerateItemsParent"), looked up once for all enemies.
  static inline engine::Ref<engine::SceneObject> allObstacleEndControl;
  // The holder of the line still under the finger ("NewGenerateItemsParent"): its segments
  // hold too, so the release check waits for them as well.
  static inline engine::Ref<engine::SceneObject> allObstacleNewControl;

  // Spawning and movement: Enemy.cpp.
  void Activate();
  void FindTarget();
  engine::Routine GetTargeted();
  void OnEnemyStoppedMoving();
  void OnEnemyRestartedMoving();
  void OnEndGame(bool isSuccess);

  // The boss: EnemyBoss.cpp.
  void ActivateBossMovement();
  engine::Routine DisplayBossHealth();
  void ArrangeBossHealth();
  // 2 × L + 14, kept within what an int holds.
  static int BossHealthFor(int level);
  void Roar();
  engine::Routine ActivateRoarCooldown();
  engine::Routine ActivateBossWalkHole();

  // Damage and death: EnemyCombat.cpp.
  // A hit by a guard's bullet; GetShotBy names another cause of the kill it may be.
  void GetShot(int damageTaken);
  void GetShotBy(int damageTaken, KillCause cause);
  bool TakeDamage(int damageTaken);
  engine::Routine DelayLeavingToPool(float delay);

  // Reactions to obstacles and power-ups: EnemyReactions.cpp.
  void InteractWithSandbag(SandBag* sandBag);
  void InteractWithRazorWire(RazorWire* razorWire);
  void StopInteractingWithSandBag();
  void StopInteractingWithRazorWire();
  // Another enemy's body touches this one (or its queue sensor), and stops touching it.
  void OnEnemyContact(const engine::Collider& other);
  void OnEnemyContactEnded(const engine::Collider& other);
  void FallIntoDitch(Ditch* ditch);
  void Leap();
  void OnActivateFreeze();
  void OnDeactivateFreeze();
  // Pushed away from the rock or the blast that touched it (its position at the contact).
  void Burn(glm::vec3 rockPosition);
  void GetHitByRocket(glm::vec3 blastPosition, KillCause source = KillCause::Aircraft);

  // Animation events: attack and deaths in EnemyCombat.cpp, roars and steps in EnemyBoss.cpp, the
  // leap's end in EnemyReactions.cpp.
  void AttackEvent();
  void DeathEvent();
  void GiantDeathEvent();
  void RoarEvent();
  void RoarEndEvent();
  void BossWalkEvent(float footOffset);
  void JumpEndEvent();

  // Read by guards, bullets and the freeze.
  bool IsFrozen() const { return _isFrozen; }
  bool IsRunning() const { return _isRunning; }
  bool IsRoaring() const { return _isRoaring; }
  bool IsLeaping() const { return _isLeaping; }
  // Stopped by an obstacle: its agent no longer moves the body.
  bool IsHeld() const;
  bool InObstacleEffectArea() const { return _obstacleEffectArea; }
  Guard* TargetGuard() const;
  AllyBase* TargetBase() const;
  const std::vector<engine::Ref<Guard>>& NearbyGuards() const { return _nearbyGuards; }
  // 1.5 for the boss, the level's enemy speed for everyone else.
  float OwnSpeed() const;

  // The engine's calls, the inspector and the script table: Enemy.cpp.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void ForgetPreviousLife();
  void OnGuardContact(engine::Collider& other);
  void KeepOffTargetGuard();
  void OnGateContact();
  void SetRandomAttackTrigger();
  void LookAtTargetGuard(float duration);
  void SetSpeed(float speed);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  void ReleaseCheck();
  void Release();
  // Stands exactly where it is: the agent neither moves the body nor drifts from it.
  void Hold();
  void InteractWithObstacle(bool immune, const engine::Component& obstacle);
  void StayInObstacleEffectArea(const engine::Collider& area);
  void LeaveObstacleEffectArea();
  void SetObstacleEffectArea(bool inside);
  void UpdateQueueSensor();
  void WalkOn(float speed);
  // The level's running speed for regular enemies.
  float WalkingSpeed() const;
  // Once per fall, as the body passes below the water line of the ditch.
  void SplashCheck();
  void PlayDeathFade();
  // What a hit shows: the pips over a hurt enemy and a white flash of its body.
  void ShowHurt();
  void FlashHit();
  void EndHitFlash();
  void PlayShatter();
  engine::Routine ThawAfter(float seconds);
  // The thaw waits while the camera shows the boss or the boss's roar holds everyone still.
  bool ThawMustWait() const;
  void PlayDeadParticle();
  void TurnToNextGuard(Guard* fallen);
  void ShakeCamera(float duration, float strength, int vibrato, float randomness, bool cubic);
  void ApplyBodyBlock();
  AllyBase* LevelBase() const;
  bool BasePosition(glm::vec3& out) const;
  void LeaveToPool();
  void PayReward(int amount);
  void CountKill(KillCause cause);
  void RemoveFromEnemyList();
  void RaiseEnemyDied();
  bool SoundOn() const;
  bool VibrationOn() const;

  bool _isFrozen = false;
  bool _thawHeld = false;     // a thaw came while it had to wait; it runs once it may
  bool _haltedByBoss = false;  // between the boss's roar starting and ending
  engine::RoutineHandle _thawRoutine;
  bool _isRunning = true;
  bool _isLeaping = false;
  engine::Ref<Guard> _targetGuard;
  engine::Ref<AllyBase> _targetBase;
  engine::Ref<VellTemplate::LevelManager> _levelManager;
  engine::Ref<engine::Animator> _animator;
  glm::vec3 _beginScale{1};
  float _accelerationStop = 100;
  float _accelerationMove = 1;
  bool _obstacleEffectArea = false;
  std::vector<engine::Ref<Guard>> _nearbyGuards;
  int _totalDamageTaken = 0;
  KillCause _killedBy = KillCause::Guards;  // what dealt the killing blow; the boss's passes to its crowd
  bool _isRoaring = false;
  bool _roaredRecently = false;
  engine::MaterialPropertyBlock _materialPropertyBlock;
  engine::Tween _hitFlash;
};
