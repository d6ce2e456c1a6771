/*
 * Drives a reusable rock along a three-point path and keeps its effects in step with it. Activate
 * restores what the last run changed, then starts the grow, spin and path tweens; the path's
 * callbacks move the burning ground, trigger the landing and finish the run. A run ends in EndRun
 * at the last point or in StopAtBoss on contact with a boss, and both clear the flag in
 * PowerupManager that Activate set. The burning ground and the end burst change parents along the
 * way, so the order of those steps matters.
 */
#include "game/powerups/LavaRock.h"

#include "engine/core/RefActive.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"
#include "game/powerups/PowerupManager.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/VolumeFade.h"

namespace {

const glm::vec3 kEndBurstEuler{90, 0, 180};
constexpr float kEndBurstScale = 1.4f;
const glm::vec3 kStoppedEuler{0, -20, 0};

// With no UIManager, both settings count as off.
bool SoundOn() { return VellTemplate::UIManager::_uiManager && VellTemplate::UIManager::_uiManager->isSoundOn; }
bool VibrationOn() { return VellTemplate::UIManager::_uiManager && VellTemplate::UIManager::_uiManager->isVibrationOn; }

glm::vec3 PositionOf(const engine::Ref<engine::SceneObject>& point, glm::vec3 fallback) {
  return point ? point->transform.Position() : fallback;
}

}  // namespace

void LavaRock::Start() { DetachBurningGround(); }

// The burning ground stays where the rock left it, so it lives in the world, not on the rock.
// Also at the first run: a rock hidden from the start has not had its first frame yet.
void LavaRock::DetachBurningGround() {
  if (!groundBurningEffect) return;
  engine::Transform& burning = groundBurningEffect->GetTransform();
  // Once detached, the ground has another parent, so the calls from Start and from each later
  // Activate do nothing more.
  if (burning.Parent() != &GetTransform()) return;
  burning.SetParent(nullptr, true);
  burning.SetLocalScale(glm::vec3(1));
}

void LavaRock::Activate() {
  DetachBurningGround();
  SetActiveFlag(true);
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(glm::vec3(0));
  // StopAtBoss turns off the collider and the mesh but leaves the object active, so each run has
  // to switch both back on.
  SetColliderEnabled(true);
  PrepareEndBurst();
  engine::Tweens::Scale(transform, 1.0f, kGrowDuration);
  // A full turn about x, repeated without end. The linear ease keeps the speed even across the
  // seam between loops, and the spin goes on until Kill is called on the transform.
  engine::Tweens::LocalRotate(transform, transform.LocalEulerAngles() + glm::vec3(360, 0, 0), kSpinDuration,
                              engine::RotateMode::Euler)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
  if (missileTrail) missileTrail->Play();
  if (mesh) mesh->SetEnabled(true);
  GetSceneObject().SetActive(true);
  StartRollingSound();

  const PowerupManager* manager = PowerupManager::Instance;
  // Each missing point falls back to the one before it, and the start to the rock's own position.
  // Without a landing point, for example, the path is start, start, end.
  const glm::vec3 start = manager ? PositionOf(manager->lavaRockStartPoint, transform.Position()) : transform.Position();
  const glm::vec3 landing = manager ? PositionOf(manager->lavaRockLandingPoint, start) : start;
  const glm::vec3 end = manager ? PositionOf(manager->lavaRockEndPoint, landing) : landing;
  transform.SetPosition(start);
  engine::Ref<LavaRock> self(this);
  engine::Tweens::Path(transform, {start, landing, end}, kRunDuration)
      .OnUpdate([self] {
        // The ground follows the rock's x and z from the start of the flight at a fixed height of
        // 0.5, but it is set burning only at the landing.
        if (!self || !self->groundBurningEffect) return;
        const glm::vec3 at = self->GetTransform().Position();
        self->groundBurningEffect->GetTransform().SetPosition({at.x, kBurningGroundHeight, at.z});
      })
      .OnWaypoint([self](int index) {
        if (self) self->OnWayPointChange(index);
      })
      .OnComplete([self] {
        if (self) self->EndRun();
      });
}

// StopAtBoss leaves the burst out in the world, so each run hides it and hangs it back on the
// rock. The local values are set after the parent, as they are relative to it.
void LavaRock::PrepareEndBurst() {
  if (!endParticle) return;
  engine::SceneObject& burst = endParticle->GetSceneObject();
  burst.SetActive(false);
  burst.transform.SetParent(&GetTransform(), false);
  burst.transform.SetLocalPosition(glm::vec3(0));
  burst.transform.SetLocalEulerAngles(kEndBurstEuler);
  burst.transform.SetLocalScale(glm::vec3(kEndBurstScale));
}

void LavaRock::StartRollingSound() {
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  // An earlier fade left running would lower the volume again right after it is reset to 1.
  _soundTween.Kill();
  source->SetVolume(1);
  if (SoundOn() && !source->IsPlaying()) source->Play();
  // Delay and fade add up to the length of the run: 2.4 + 0.6 = 3 s, so the rolling falls silent
  // as the rock arrives.
  _soundTween = VolumeFade::ToSilence(*source, kSoundFadeDuration).SetDelay(kSoundFadeDelay);
}

void LavaRock::OnWayPointChange(int index) {
  // Waypoints are numbered as in the path list, where 0 is the start, 1 the landing and 2 the end.
  // Reordering that list means changing kLandingPoint.
  if (index != kLandingPoint) return;
  if (SoundOn()) engine::SetActive(hitAudioSource, true);
  if (groundBurningEffect) {
    groundBurningEffect->GetSceneObject().SetActive(true);
    groundBurningEffect->Play();
  }
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::HeavyImpact);
  if (auto* camera = VellTemplate::CameraManager::instance) camera->LavaRockShake();
}

void LavaRock::EndRun() {
  SetActiveFlag(false);
  // The path is done, but the spin loops forever and has to be killed.
  engine::Tweens::Kill(GetTransform());
  if (groundBurningEffect) groundBurningEffect->Stop();
  if (missileTrail) missileTrail->Stop();
  GetSceneObject().SetActive(false);
  // Switched off here so that the next landing can switch it on afresh.
  engine::SetActive(hitAudioSource, false);
}

// This side handles the stop and the look of a hit; no damage is dealt here. A boss ends the run
// at once, without the small burst.
void LavaRock::OnTriggerEnter(engine::Collider& other) {
  const Enemy* enemy = other.GetSceneObject().GetComponent<Enemy>();
  if (!enemy) return;
  if (enemy->isBoss) return StopAtBoss();
  if (!hitBurst) return;
  // One burst object serves every enemy: a new hit moves it and throws a new burst.
  hitBurst->GetTransform().SetPosition(enemy->GetTransform().Position() + glm::vec3(0, 1, 0));
  hitBurst->GetSceneObject().SetActive(true);
  hitBurst->Play();
}

void LavaRock::StopAtBoss() {
  engine::Transform& transform = GetTransform();
  engine::Tweens::Kill(transform);
  SetColliderEnabled(false);
  // The burst is still a child of the rock, so fixing the rock's angles first gives it the same
  // direction whatever point the spin had reached.
  transform.SetLocalEulerAngles(kStoppedEuler);
  engine::SetActive(endParticle, true);
  engine::SetActive(hitAudioSource, false);
  if (groundBurningEffect) groundBurningEffect->Stop();
  if (missileTrail) missileTrail->Stop();
  // From here on the burst stays at the meeting point, and a new run can move the rock without it
  // until PrepareEndBurst takes it back.
  if (endParticle) endParticle->GetTransform().SetParent(nullptr, true);
  SetActiveFlag(false);
  // Only the mesh is hidden; the object itself stays active, unlike in EndRun.
  if (mesh) mesh->SetEnabled(false);
}

void LavaRock::SetColliderEnabled(bool enabled) {
  if (auto* collider = GetSceneObject().GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

void LavaRock::SetActiveFlag(bool active) {
  if (PowerupManager* manager = PowerupManager::Instance) manager->isLavaRockActive = active;
}

void LavaRock::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, groundBurningEffect, missileTrail, hitAudioSource, audioSource, endParticle, mesh, hitBurst,
             _soundTween);
}

bool LavaRock::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(Activate) || Component::Invoke(method, args);
}
