#pragma once
// Bullet: a guard's shot. It homes on one aim point of its target's body at the game's bullet
// speed and explodes within reach of it: 1 damage, the hit effect, and back to the pool a
// second later. If the target starts dying on the way, the bullet flies on straight and level
// and explodes by itself 1 s later, harming nothing.
//
//   Bullet* bullet = PoolManager::Instance->GetBulletFromPool();
//   bullet->SetTarget(enemy, pointIndex);
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

class Enemy;

namespace VellTemplate {
class GameManager;
}

class Bullet : public engine::Component {
 public:
  static constexpr float kHitDistanceSquared = 0.5f;
  static constexpr float kExplosionDelay = 1;
  static constexpr float kPoolReturnDelay = 1;
  static constexpr float kMinDirection = 0.00001f;
  static constexpr float kDefaultSpeed = 15;  // without a GameManager
  static constexpr int kDamage = 1;

  engine::Ref<engine::ParticleSystem> hitEffect;
  engine::Ref<engine::Collider> col;

  void Activate();
  void Deactivate();
  void SetTarget(Enemy* target, int bulletPointIndex);
  void HandleMovement();
  // Hit effects are not shown while a freeze holds the battlefield (ObstacleManager).
  void Explode();
  engine::Routine DelayExplosionEnum();
  engine::Routine DelayLeavingToPool();

  Enemy* Target() const;
  // Where the bullet is heading: the target's chosen bullet point (its position without one).
  glm::vec3 AimPoint() const;
  glm::vec3 Forward() const { return _forward; }
  bool IsDelayedExplosionRunning() const { return _delayExplosionEnum.IsRunning(); }

  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  // The forward axis; a direction shorter than kMinDirection leaves it zero, so the bullet stands.
  void SetForward(glm::vec3 direction);
  float Speed() const;
  engine::Transform& MyTransform() const;
  // The target, or none once its copy is back in play: a pooled enemy is the same object in
  // every life, and this bullet belongs to the life it was fired at.
  Enemy* CurrentTarget();

  engine::Ref<Enemy> _target;
  bool _targetSeenDying = false;
  engine::Transform* _myTransform = nullptr;  // its own, so never dangling
  engine::Ref<VellTemplate::GameManager> _gameManager;
  int _targetBulletPointIndex = 0;
  engine::RoutineHandle _delayExplosionEnum;
  glm::vec3 _forward{0, 0, 1};
};
