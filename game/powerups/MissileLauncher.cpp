/*
 * Plays the launcher's sequence as a chain in which each finished tween starts the next step:
 * drive in, raise the rack, tilt it, turn it, fire. A routine then launches the missiles at
 * intervals, pairing each with the destination of the same index. The way back is not part of this
 * chain: the rack's last missile calls Deactivate after its own return, so that missile has to be
 * launched for the launcher to leave by itself.
 */
#include "game/powerups/MissileLauncher.h"

#include "engine/core/Methods.h"
#include "engine/tween/Tweens.h"
#include "game/powerups/Missile.h"
#include "game/powerups/PowerupManager.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/sound/SoundManager.h"

namespace {

const glm::vec3 kAimUp{30, 0, 0};
// Rotation targets are absolute, so the pitch of 30 is repeated here to hold it during the
// sideways turn.
const glm::vec3 kAimSide{30, -10, 0};

}  // namespace

void MissileLauncher::Start() {
  if (startPoint) GetTransform().SetPosition(startPoint->transform.Position());
  if (missileLauncherMain) missileLauncherMain->transform.SetLocalEulerAngles(glm::vec3(0));
}

void MissileLauncher::PlayOnce(const engine::Ref<engine::AudioSource>& source) {
  VellTemplate::SoundManager::PlayEffect(source.Get(), VellTemplate::SoundPriority::Player);
}

void MissileLauncher::Activate() {
  if (auto* camera = VellTemplate::CameraManager::instance) camera->ActivateMissileLauncherView();
  GetSceneObject().SetActive(true);
  engine::Ref<MissileLauncher> self(this);
  // Without a fire point the move goes nowhere but still completes, so the sequence carries on
  // from where the launcher stands.
  const glm::vec3 to = firePoint ? firePoint->transform.Position() : GetTransform().Position();
  engine::Tweens::Move(GetTransform(), to, kDriveDuration).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (self) self->OnEndPointReached();
  });
  PlayOnce(readySound);
}

void MissileLauncher::OnEndPointReached() {
  PlayOnce(launcherSound);
  // With no rack to raise or aim, the missiles are fired straight away.
  if (!missileLauncherMain) return FireMissiles();
  engine::Ref<MissileLauncher> self(this);
  engine::Tweens::LocalMoveY(missileLauncherMain->transform, kRackRaised, kRaiseDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (self) self->Aim();
      });
}

void MissileLauncher::Aim() {
  // Tested again because the rack may have gone while it was being raised.
  if (!missileLauncherMain) return FireMissiles();
  engine::Ref<MissileLauncher> self(this);
  engine::Transform& rack = missileLauncherMain->transform;
  // Pitch first, then the turn to the side, each with its own duration; firing waits for both.
  engine::Tweens::LocalRotate(rack, kAimUp, kAimUpDuration).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (!self || !self->missileLauncherMain) return;
    engine::Tweens::LocalRotate(self->missileLauncherMain->transform, kAimSide, kAimSideDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
          if (self) self->FireMissiles();
        });
  });
}

void MissileLauncher::FireMissiles() {
  StartRoutine(DelayFiringMissiles());
  // One sound for the whole salvo, not one per missile.
  PlayOnce(fireSound);
}

engine::Routine MissileLauncher::DelayFiringMissiles() {
  for (std::size_t i = 0; i < missiles.size(); ++i) {
    // The camera goes back just before this missile leaves. A list too short to reach that index
    // leaves the view as it is.
    if (i == kBattleViewMissile)
      if (auto* camera = VellTemplate::CameraManager::instance) camera->ActivateInitialView();
    Missile* missile = missiles[i].Get();
    // Missiles beyond the end of the destination list stay in the rack: with six missiles and four
    // destinations, indices 4 and 5 are not launched. A skipped missile still takes its interval,
    // so the rhythm holds.
    const engine::SceneObject* destination = i < missileDestinations.size() ? missileDestinations[i].Get() : nullptr;
    if (missile && destination) missile->Activate(destination->transform);
    co_await engine::Wait(kFireInterval);
  }
}

void MissileLauncher::Deactivate() {
  if (missileLauncherMain) {
    engine::Transform& rack = missileLauncherMain->transform;
    // Lowering, straightening and driving off all start together; none waits for another.
    engine::Tweens::LocalMoveY(rack, kRackLowered, kLowerDuration).SetEase(engine::Ease::Linear);
    engine::Tweens::LocalRotate(rack, glm::vec3(0), kLowerDuration).SetEase(engine::Ease::Linear);
  }
  engine::Ref<MissileLauncher> self(this);
  const glm::vec3 to = startPoint ? startPoint->transform.Position() : GetTransform().Position();
  engine::Tweens::Move(GetTransform(), to, kDriveDuration).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (!self) return;
    // The flag is cleared on arrival and not at the start of the return, so the launcher counts as
    // active until it is back and hidden.
    if (PowerupManager* manager = PowerupManager::Instance) manager->isMissileLauncherActive = false;
    self->GetSceneObject().SetActive(false);
  });
}

void MissileLauncher::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, missileLauncherMain, missiles, missileDestinations, startPoint, firePoint, readySound,
             launcherSound, fireSound);
}

bool MissileLauncher::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(Activate, Deactivate) || Component::Invoke(method, args);
}
