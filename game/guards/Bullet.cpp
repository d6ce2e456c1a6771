// Bullet: flight, explosion and the way back to the pool.
//
// A hit is decided by distance to the aim point alone; the collider only lets other parts
// (the enemy's blood effect) see the bullet. In free flight the step is horizontal and at most
// one unit a frame; in the frame the flight turns free, the homing step follows it once more,
// so that frame moves the bullet twice.
#include "game/guards/Bullet.h"

#include <algorithm>

#include <glm/gtx/norm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/enemies/Enemy.h"
#include "game/guards/PoolManager.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/state/GameManager.h"

using VellTemplate::GameManager;

namespace {

// A frozen battlefield shows no hit effects.
bool FreezeActive() {
  // Without an obstacle manager the field counts as not frozen, so hit effects play.
  const ObstacleManager* obstacles = ObstacleManager::Instance;
  return obstacles && obstacles->isFreezeActive;
}

}  // namespace

void Bullet::Start() {
  _myTransform = &GetTransform();
  _gameManager = GameManager::instance;
}

void Bullet::Update() { HandleMovement(); }

// Start caches the transform; a call that comes earlier, such as SetTarget on a new bullet, falls
// back to looking it up.
engine::Transform& Bullet::MyTransform() const { return _myTransform ? *_myTransform : GetTransform(); }

Enemy* Bullet::Target() const { return _target.Get(); }

// Enemies are pooled, so the same object can return to life while a bullet still refers to it. A
// target seen dying is remembered; if a later call finds it no longer dying, it is a new life and
// the bullet lets go of it. A target that is still dying is returned, so callers must check
// isDying themselves.
Enemy* Bullet::CurrentTarget() {
  Enemy* target = _target.Get();
  if (!target) return nullptr;
  if (target->isDying) {
    _targetSeenDying = true;
  } else if (_targetSeenDying) {
    _target = nullptr;
    return nullptr;
  }
  return target;
}

float Bullet::Speed() const {
  const GameManager* game = _gameManager.Get();
  return game ? game->bulletSpeed : kDefaultSpeed;
}

glm::vec3 Bullet::AimPoint() const {
  const Enemy* target = _target.Get();
  if (!target) return MyTransform().Position();
  // A negative index becomes a huge unsigned value, so this one bound check sends both -1 and an
  // index past the end to the enemy's own position. An empty bullet point ends there too.
  const auto index = static_cast<std::size_t>(_targetBulletPointIndex);
  if (index < target->bulletPoints.size())
    if (const engine::SceneObject* point = target->bulletPoints[index].Get()) return point->transform.Position();
  return target->GetTransform().Position();
}

void Bullet::SetForward(glm::vec3 direction) {
  // Normalizing a vector of almost no length would give unusable numbers, so the direction becomes
  // zero and the rotation stays as it was.
  if (glm::length(direction) < kMinDirection) {
    _forward = glm::vec3(0);
    return;
  }
  _forward = glm::normalize(direction);
  engine::Transform& t = MyTransform();
  t.LookAt(t.Position() + _forward);
}

void Bullet::Activate() {
  // Explode switches the component and the collider off, and Deactivate does not restore them, so
  // both must be turned on again here for the next flight.
  SetEnabled(true);
  if (col) col->SetEnabled(true);
  GetSceneObject().SetActive(true);
}

void Bullet::Deactivate() {
  _target = nullptr;
  _targetSeenDying = false;
  // A timer left over from this flight could otherwise blow up the bullet during its next one.
  if (_delayExplosionEnum.IsRunning()) _delayExplosionEnum.Stop();
  _delayExplosionEnum = {};
  GetSceneObject().SetActive(false);
}

void Bullet::SetTarget(Enemy* target, int bulletPointIndex) {
  _target = target;
  _targetSeenDying = false;
  _targetBulletPointIndex = bulletPointIndex;
  if (!target) return;
  SetForward(target->GetTransform().Position() - MyTransform().Position());
  if (bulletPointIndex < 0 || bulletPointIndex >= static_cast<int>(target->bulletPoints.size()))
    engine::Log::Warning("Bullet: enemy \"{}\" has no bullet point {}; aiming at its feet",
                         target->GetSceneObject().Name(), bulletPointIndex);
}

void Bullet::HandleMovement() {
  engine::Transform& t = MyTransform();
  const glm::vec3 start = t.Position();
  const float speed = Speed();
  const float dt = engine::Time::DeltaTime();
  const Enemy* target = CurrentTarget();
  if (!target || target->isDying) {
    // At a speed of 30, a frame of 0.02 s moves 0.6 units, while one of 0.05 s would move 1.5 and
    // is held to 1.
    const float step = std::clamp(dt * speed, 0.0f, 1.0f);
    t.SetPosition(start + step * glm::vec3(_forward.x, 0, _forward.z));
    // The timer starts on the first free frame. While it runs, later free frames end here, before
    // the homing step and the hit test, so the timer is what sets off the explosion.
    if (_delayExplosionEnum.IsRunning()) return;
    _delayExplosionEnum = StartRoutine(DelayExplosionEnum());
  } else {
    const glm::vec3 toAim = AimPoint() - start;
    _forward = glm::length(toAim) < kMinDirection ? glm::vec3(0) : glm::normalize(toAim);
    if (_forward != glm::vec3(0)) t.LookAt(start + _forward);
  }
  t.Translate(_forward * dt * speed);
  // The test for a target matters: without one AimPoint returns the bullet's own position, and the
  // zero distance would count as a hit.
  if (_target && glm::distance2(t.Position(), AimPoint()) < kHitDistanceSquared) Explode();
}

void Bullet::Explode() {
  SetEnabled(false);
  if (col) col->SetEnabled(false);
  // The timer can fire long after the shot, so the target is checked again through CurrentTarget;
  // an enemy that has come back from the pool since it was seen dying takes no damage.
  if (Enemy* target = CurrentTarget()) {
    target->GetShot(kDamage);
    _target = nullptr;
  }
  if (engine::ParticleSystem* effect = hitEffect.Get()) {
    effect->GetTransform().SetPosition(MyTransform().Position());
    if (!FreezeActive()) effect->Play();
  }
  StartRoutine(DelayLeavingToPool());
}

engine::Routine Bullet::DelayExplosionEnum() {
  co_await engine::Wait(kExplosionDelay);
  Explode();
}

engine::Routine Bullet::DelayLeavingToPool() {
  co_await engine::Wait(kPoolReturnDelay);
  if (PoolManager* pool = PoolManager::Instance) {
    pool->LeaveBulletToPool(this);
  } else {
    // With no pool manager to take it back, the bullet still resets and hides itself.
    Deactivate();
  }
}

void Bullet::Inspect(engine::Inspector& in) const {
  GM_INSPECT(in, hitEffect, col, _target)
      .Field("_myTransform", _myTransform ? GetSceneObject().Name() : "");
  GM_INSPECT(in, _gameManager, _targetBulletPointIndex, _delayExplosionEnum);
}

bool Bullet::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(Explode, Activate, Deactivate)
         || Component::Invoke(method, args);
}
