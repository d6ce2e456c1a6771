// Guard: choosing a target, the shooting rhythm, the shot itself, and death.
//
// Target choice is shared between guards through the enemies' one-second mark: a guard that
// picks an enemy marks it (GetTargeted), and every guard skips marked enemies while it chooses.
// The scan marks each enemy that is the best so far, not only the final choice, so a guard
// choosing in the same second also passes over those. A guard keeps its target until it dies.
#include "game/guards/Guard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtx/norm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/Enemy.h"
#include "game/guards/Bullet.h"
#include "game/guards/PoolManager.h"
#include "game/state/LevelManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundManager.h"

using VellTemplate::LevelManager;
using VellTemplate::UIManager;

// The names are hashed once at static initialization, and all guards share the resulting ids when
// they call SetTrigger.
const int Guard::Shoot = engine::Animator::StringToHash("shoot");
const int Guard::Die1 = engine::Animator::StringToHash("die");

namespace {

// The unit vector from one point to the other, or exact zero when they are closer than
// kMinDirection, because normalizing a zero length would give NaN. ShootEvent tests for that exact
// zero. From (0,0,0) to (0,0,4) the result is (0,0,1).
glm::vec3 DirectionOrZero(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 d = to - from;
  return glm::length(d) < Guard::kMinDirection ? glm::vec3(0) : glm::normalize(d);
}

}  // namespace

// Hooks the guard into the level: it hears of the level's end and of enemy deaths, and joins
// level->guards, which Die takes it out of again.
void Guard::Start() {
  if (LevelManager* level = LevelManager::instance) {
    level->endGameEvent.Subscribe(this, [this](bool isSuccess) { OnLevelEnd(isSuccess); });
    level->onEnemyDied.Subscribe(this, [this](Enemy* enemy) { OnEnemyDied(enemy); });
  }
  _animator = GetSceneObject().GetComponent<engine::Animator>();
  // The shot's sound source sits on the muzzle effect's object, so a guard without that effect has
  // no source either.
  if (shootMuzzleEffect) _shootAudioSource = shootMuzzleEffect->GetSceneObject().GetComponent<engine::AudioSource>();
  if (LevelManager* level = LevelManager::instance) level->guards.emplace_back(this);
}

// A target is kept until it is gone or dying. The second test reads _target again, not the local
// pointer, because FindTarget may just have replaced or cleared it; a fresh target can so be shot
// at in the same frame.
void Guard::Update() {
  Enemy* target = _target.Get();
  if (!target || target->isDying) FindTarget();
  if (_target && _canShoot) StartRoutine(ShootEnum());
}

Enemy* Guard::Target() const { return _target.Get(); }

// One pass for the nearest candidate, comparing squared distances to spare the square root. The
// old target is cleared first, so a scan that finds nobody leaves the guard with none. With
// enemies 5, 3 and 4 away the squares are 25, 9 and 16: the first two become the best in turn and
// are marked, the third is passed over.
void Guard::FindTarget() {
  _target = nullptr;
  const glm::vec3 here = GetTransform().Position();
  float best = std::numeric_limits<float>::infinity();
  for (const engine::Ref<Enemy>& ref : nearbyEnemies) {
    Enemy* enemy = ref.Get();
    if (!enemy || enemy->isDying || enemy->isTargeted) continue;
    const float distance = glm::distance2(here, enemy->GetTransform().Position());
    // Equal distances are skipped, so the earlier entry wins a tie and an enemy listed twice is
    // not picked again by its second entry.
    if (distance >= best) continue;
    _target = enemy;
    StartRoutine(enemy->GetTargeted());
    best = distance;
  }
  if (_target) TurnToTarget();
}

// Ends tweens still running on the guard before the new turn, so that two turns don't pull at one
// rotation. The goal is the enemy's position at this moment; the turn does not follow it
// afterwards.
void Guard::TurnToTarget() {
  engine::Tweens::Kill(GetTransform());
  engine::Tweens::LookAt(GetTransform(), _target->GetTransform().Position(), kTurnDuration,
                         engine::AxisConstraint::None);
}

// Sets the rhythm and starts the clip, while the bullet itself leaves in ShootEvent. _canShoot
// stays false for the whole interval, which keeps Update from starting a second shot. The interval
// is read anew for each shot, so an upgrade counts from the next shot and not for a wait already
// running.
engine::Routine Guard::ShootEnum() {
  _canShoot = false;
  if (_animator) _animator->SetTrigger(Shoot);
  const float interval =
      UpgradeManager::Instance ? UpgradeManager::Instance->GuardShootingInterval() : UpgradeManager::kFallbackShootingInterval;
  co_await engine::Wait(interval);
  _canShoot = true;
}

// Runs some time after the trigger was set, so the target is looked up again: it may have
// vanished, or FindTarget may have chosen another. The bullet is fetched before the flash and the
// sound, so a shot without a bullet shows and plays nothing.
void Guard::ShootEvent() {
  Enemy* target = _target.Get();
  if (!target) return;
  PoolManager* pool = PoolManager::Instance;
  Bullet* bullet = pool ? pool->GetBulletFromPool() : nullptr;
  if (!bullet) {
    engine::Log::Warning("Guard \"{}\": no bullet to fire (there is no bullet pool in this scene)",
                         GetSceneObject().Name());
    return;
  }
  const glm::vec3 muzzle = shootMuzzleEffect ? shootMuzzleEffect->GetTransform().Position() : GetTransform().Position();
  if (shootMuzzleEffect) shootMuzzleEffect->Play();
  VellTemplate::SoundManager::PlayEffect(_shootAudioSource.Get(), VellTemplate::SoundPriority::World);
  engine::Transform& shot = bullet->GetTransform();
  shot.SetPosition(muzzle);
  const glm::vec3 aim = DirectionOrZero(muzzle, target->GetTransform().Position());
  // With the muzzle right on the enemy there is no direction to face, and the bullet keeps the
  // rotation it had.
  if (aim != glm::vec3(0)) shot.LookAt(muzzle + aim);
  const int points = static_cast<int>(target->bulletPoints.size());
  bullet->SetTarget(target, engine::Random::Range(0, points));
}

// A blow on a dying guard reports true and leaves health alone. From health 3, blows of 1 return
// false, false and then true, the last one through Die.
bool Guard::TakeDamage(int damageTaken) {
  if (_isDying) return true;
  health -= damageTaken;
  if (health > 0) return false;
  Die();
  return true;
}

// The flag goes up before anything else, so a repeated call does nothing. The guard also erases
// itself from level->guards here, so code looping over that list must not keep using its iterators
// after a call that can kill a guard.
void Guard::Die() {
  if (_isDying) return;
  _isDying = true;
  if (LevelManager* level = LevelManager::instance)
    std::erase_if(level->guards, [this](const engine::Ref<Guard>& g) { return g == this; });
  StartRoutine(ActivateDeathEffect());
  // This reaches the collider on the guard's own object; those of its children are switched off
  // later, in SinkFromView.
  if (auto* collider = GetSceneObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (_animator) _animator->SetTrigger(Die1);
  SetEnabled(false);
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::HeavyImpact);
}

// Counted from death, the effect shows at 0.3 s, the sinking starts at 1.2 s and ends at 1.8 s.
engine::Routine Guard::ActivateDeathEffect() {
  co_await engine::Wait(kDeathEffectDelay);
  if (deathEffect) deathEffect->SetActive(true);
  co_await engine::Wait(kSinkAfter);
  SinkFromView();
}

void Guard::SinkFromView() {
  // Nothing of it is left to touch or to sense enemies with.
  for (engine::Collider* collider : GetSceneObject().GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
  engine::Transform& body = GetTransform();
  // The goal is relative to where the body is now, so a guard at height 0 ends at -1.2. Move and
  // scale share one duration, so the body has shrunk to nothing just as it reaches the bottom.
  engine::Tweens::Move(body, body.Position() - glm::vec3(0, kSinkDepth, 0), kSinkDuration).SetEase(engine::Ease::InQuad);
  engine::Tweens::Scale(body, glm::vec3(0), kSinkDuration).SetEase(engine::Ease::InBack);
}

// Told of deaths across the level, so the enemy may be one this guard has not sensed; then nothing
// is found and the list stays as it is.
void Guard::OnEnemyDied(Enemy* enemy) {
  auto it = std::find_if(nearbyEnemies.begin(), nearbyEnemies.end(),
                         [enemy](const engine::Ref<Enemy>& e) { return e == enemy; });
  if (it != nearbyEnemies.end()) nearbyEnemies.erase(it);
}

// Empties the list of candidates but leaves a target already held in place.
void Guard::OnLevelEnd(bool) { nearbyEnemies.clear(); }

bool Guard::VibrationOn() const { return UIManager::_uiManager && UIManager::_uiManager->isVibrationOn; }

void Guard::Inspect(engine::Inspector& in) const {
  GM_INSPECT(in, nearbyEnemies, shootMuzzleEffect, deathEffect, health, _animator, _target, _canShoot,
             _shootAudioSource, _isDying);
}

bool Guard::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             .On(GM_METHOD(TakeDamage), {.fallback = 1})
             GM_METHODS(Die, ShootEvent, FindTarget, OnLevelEnd)
         || Component::Invoke(method, args);
}
