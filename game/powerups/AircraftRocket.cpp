/*
 * Flies one rocket from its start to its removal. Start tilts it and begins a tweened dive, which
 * ends either on contact with the ground or when the tween completes. Both ways lead through
 * StartExplosion, whose flag lets one blast through, and the Explode routine then times the blast,
 * its collider and the removal of both objects.
 */
#include "game/powerups/AircraftRocket.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundManager.h"

namespace {

constexpr float kBlastShake = 0.35f;
constexpr float kBlastShakeStrength = 1.6f;

}  // namespace

void AircraftRocket::Start() { ActivateRocket(); }

void AircraftRocket::ActivateRocket() {
  engine::Transform& transform = GetTransform();
  // The tilt has to be set before Forward() is read, as the dive follows the tilted axis. Under an
  // unrotated parent, 12 units at 60 degrees make about 10.4 down and 6 ahead.
  transform.SetLocalEulerAngles({kPitch, 0, 0});
  // A dive that meets no ground (a route over the field's edge) still ends in a blast, so that
  // no rocket is left hanging in the air for the rest of the level.
  engine::Ref<AircraftRocket> self(this);
  engine::Tweens::Move(transform, transform.Position() + kDiveLength * transform.Forward(), kDiveDuration)
      .OnComplete([self] {
        if (self) self->StartExplosion();
      });
}

void AircraftRocket::OnTriggerEnter(engine::Collider& other) {
  if (other.GetSceneObject().CompareTag(engine::Tags::Ground)) StartExplosion();
}

void AircraftRocket::StartExplosion() {
  // The ground contact and the end of the dive can both arrive here; the second one must not start
  // another routine.
  if (_exploded) return;
  _exploded = true;
  StartRoutine(Explode());
}

engine::Routine AircraftRocket::Explode() {
  engine::Transform& transform = GetTransform();
  // Holds the rocket at the point of impact. It must precede the shrink tween below, which runs on
  // the same transform and would be killed too.
  engine::Tweens::Kill(transform);
  const auto* ui = VellTemplate::UIManager::_uiManager;
  if (ui && ui->isVibrationOn) engine::Haptics::Play(engine::HapticKind::MediumImpact);
  if (auto* own = GetSceneObject().GetComponent<engine::Collider>()) own->SetEnabled(false);
  engine::SceneObject* blast = explosionEffect ? &explosionEffect->GetSceneObject() : nullptr;
  engine::Collider* blastCollider = blast ? blast->GetComponent<engine::Collider>() : nullptr;
  if (blast) {
    // The blast stays where the rocket hit while the rocket shrinks away.
    blast->transform.SetParent(nullptr, true);
    blast->transform.SetEulerAngles(glm::vec3(0));
    const glm::vec3 at = blast->transform.Position();
    blast->transform.SetPosition({at.x, 0, at.z});
    blast->SetActive(true);
    explosionEffect->Play();
  }
  VellTemplate::SoundManager::PlayEffect(explosionSound.Get(), VellTemplate::SoundPriority::Player);
  if (auto* camera = VellTemplate::CameraManager::instance) camera->Shake(kBlastShake, kBlastShakeStrength);
  engine::Tweens::Scale(transform, 0.0f, kShrinkDuration);
  // The blast may be destroyed during the waits, so it is held by Ref and tested again after them.
  engine::Ref<engine::SceneObject> blastRef(blast);
  engine::Ref<engine::Collider> blastColliderRef(blastCollider);
  co_await engine::Wait(kBlastLive);
  if (blastColliderRef) blastColliderRef->SetEnabled(false);
  co_await engine::Wait(kLifeAfterBlast - kBlastLive);
  // Detached from the rocket, the blast does not go with it and needs its own Destroy, 0.5 + 3.5 =
  // 4 s after the explosion.
  if (blastRef) engine::Destroy(blastRef.Get());
  engine::Destroy(&GetSceneObject());
}

void AircraftRocket::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, explosionEffect, explosionSound, _exploded);
}
