// Enemy: the boss's entrance, health display, roars and footsteps. Roar and its cooldown
// serve every kind: any enemy that survives heavy damage roars.
#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/platform/Haptics.h"
#include "game/enemies/Enemy.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundManager.h"

using VellTemplate::LevelManager;
using VellTemplate::UIManager;

namespace {

// Seconds that the walk hole stays switched on after a step.
constexpr float kWalkHoleTime = 0.15f;

}  // namespace

// The entrance triggers the roar animation directly instead of calling Roar(), so _isRoaring stays
// false while it plays. RoarEndEvent still ends it, giving the boss its speed and telling the
// listeners stopped here that they may move again.
void Enemy::ActivateBossMovement() {
  StartRoutine(DisplayBossHealth());
  SetTrigger(Roar1);
  LevelManager* level = LevelManager::instance;
  if (level && level->levelData && level->levelData->bossSpawnPoint)
    GetTransform().SetPosition(level->levelData->bossSpawnPoint->transform.Position());
  SetSpeed(0);
  if (level) level->onEnemiesStoppedMoving.Invoke();
}

engine::Routine Enemy::DisplayBossHealth() {
  UIManager* ui = UIManager::_uiManager;
  if (!ui) co_return;
  if (ui->levelProgress) ui->levelProgress->SetActive(false);
  if (ui->bossHealth) ui->bossHealth->SetActive(true);
  // Ends with the boss's object: routines stop when it is put away.
  while (true) {
    // The pointer taken at the start is used only while it is still the current UI, so a replaced
    // one is not touched.
    if (UIManager::_uiManager != ui) co_return;
    if (ui->bossHealthText) ui->bossHealthText->text = fmt::format("{0}/{1}", health, maxHealth);
    // The casts keep the fraction: 12 of 16 fills 0.75, where whole-number division would give 0.
    if (ui->bossHealthBar)
      ui->bossHealthBar->fillAmount = maxHealth != 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0;
    co_await engine::WaitFrames(1);
  }
}

int Enemy::BossHealthFor(int level) {
  // Level 1 gives 16 and level 10 gives 34. The sum is made in 64 bits so that a huge level is
  // capped at the largest int instead of overflowing, and a negative one such as -7 (sum 0) still
  // gives 1.
  const std::int64_t h = 2 * static_cast<std::int64_t>(level) + 14;
  return static_cast<int>(std::clamp<std::int64_t>(h, 1, std::numeric_limits<int>::max()));
}

void Enemy::ArrangeBossHealth() {
  const int level = VellTemplate::GameManager::instance ? VellTemplate::GameManager::instance->level : 1;
  health = maxHealth = BossHealthFor(level);
}

// Called by TakeDamage on a survivor. A request during a roar or its cooldown is dropped, not
// queued.
void Enemy::Roar() {
  if (_isRoaring || _roaredRecently) return;
  SetTrigger(Roar1);
  SetSpeed(0);
  _isRoaring = true;
}

engine::Routine Enemy::ActivateRoarCooldown() {
  _roaredRecently = true;
  co_await engine::Wait(kRoarCooldown);
  _roaredRecently = false;
}

void Enemy::RoarEvent() {
  VellTemplate::SoundManager::PlayEffect(bossGrowlAudioSource.Get(), VellTemplate::SoundPriority::World);
}

void Enemy::RoarEndEvent() {
  SetSpeed(kBossSpeed);
  FindTarget();
  _isRoaring = false;
  StartRoutine(ActivateRoarCooldown());
  // Guards still in the list are fought at once, the front one first, as in TurnToNextGuard.
  if (!_nearbyGuards.empty()) {
    SetRandomAttackTrigger();
    _targetGuard = _nearbyGuards.front();
    LookAtTargetGuard(0.3f);
  }
  if (LevelManager* level = LevelManager::instance) level->onEnemiesRestartedMoving.Invoke();
}

// The clip passes the stepping foot's side, and the hole is moved there before it is switched on.
void Enemy::BossWalkEvent(float footOffset) {
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::MediumImpact);
  ShakeCamera(0.3f, 1, 1, 10, false);
  if (bossWalkHoleCollider) {
    engine::Transform& hole = bossWalkHoleCollider->transform;
    glm::vec3 local = hole.LocalPosition();
    local.x = footOffset;
    hole.SetLocalPosition(local);
    StartRoutine(ActivateBossWalkHole());
  }
  VellTemplate::SoundManager::PlayEffect(bossFootstepAudioSource.Get(), VellTemplate::SoundPriority::World);
}

engine::Routine Enemy::ActivateBossWalkHole() {
  // The reference is tested again after the wait, since the object may be destroyed meanwhile.
  engine::Ref<engine::SceneObject> hole = bossWalkHoleCollider;
  if (!hole) co_return;
  hole->SetActive(true);
  co_await engine::Wait(kWalkHoleTime);
  if (hole) hole->SetActive(false);
}
