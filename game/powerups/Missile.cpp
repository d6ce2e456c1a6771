/*
 * Takes one missile through a repeatable cycle of launch, flight, blast and return. Start records
 * its place in the rack while it still hangs there; Activate detaches it and flies it by tween,
 * turning its nose at each update, and the end of the flight calls Explode. Two routines then run
 * side by side, one limiting the blast's collider and one bringing the missile back. The last
 * missile of the rack also sends the launcher home.
 */
#include "game/powerups/Missile.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/powerups/MissileLauncher.h"
#include "game/powerups/PowerupManager.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/sound/SoundManager.h"

namespace {

constexpr float kNoMove = 1e-5f;
constexpr float kBlastShake = 0.3f;
constexpr float kBlastShakeStrength = 1.2f;

}  // namespace

void Missile::Start() {
  _meshRenderer = GetSceneObject().GetComponent<engine::MeshRenderer>();
  if (explosion) {
    _explosionCollider = explosion->GetSceneObject().GetComponent<engine::Collider>();
    if (_explosionCollider) _explosionCollider->SetEnabled(false);
  }
  engine::Transform& transform = GetTransform();
  if (engine::Transform* parent = transform.Parent()) {
    _parent = &parent->GetSceneObject();
    // Siblings count from 0, so in a rack of six the last has index 5, and 5 + 1 = 6. This must be
    // read before missiles leave the rack, and any other child placed after them would leave no
    // missile marked as last.
    _isLastMissile = parent->ChildCount() == transform.SiblingIndex() + 1;
  }
  _startPos = transform.LocalPosition();
}

void Missile::Activate(const engine::Transform& destination) {
  if (_meshRenderer) _meshRenderer->SetEnabled(true);
  if (trail) trail->SetEnabled(true);
  engine::Transform& transform = GetTransform();
  // Gives the first update a step to measure; a position from the last flight would turn the nose
  // the wrong way.
  _previousPos = transform.Position();
  // Out in the world, the missile no longer moves with its launcher.
  transform.SetParent(nullptr, true);
  // The spread is along x alone: a destination at x = 3 is hit somewhere from 2 to 4.
  _target = destination.Position() + glm::vec3(engine::Random::Range(-kLandingSpread, kLandingSpread), 0, 0);
  engine::Ref<Missile> self(this);
  engine::Tweens::Jump(transform, _target, kArcHeight, 1, kFlightDuration)
      .SetEase(engine::Ease::Linear)
      .OnUpdate([self] {
        if (self) self->OnTravelling();
      })
      .OnComplete([self] {
        if (self) self->Explode();
      });
}

// The nose follows the flight: the missile's up axis points along its last step.
void Missile::OnTravelling() {
  engine::Transform& transform = GetTransform();
  const glm::vec3 here = transform.Position();
  const glm::vec3 d = here - _previousPos;
  _previousPos = here;
  // A step this short has no usable direction, and normalizing a zero vector gives NaN. The
  // missile keeps its last rotation.
  if (glm::length(d) <= kNoMove) return;
  // glm::rotation needs unit vectors. A step straight along +z, for example, turns the nose a
  // quarter turn about x.
  transform.SetRotation(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(d)));
}

void Missile::Explode() {
  if (_meshRenderer) _meshRenderer->SetEnabled(false);
  StartRoutine(ActivateExplosionCollider());
  if (explosion) {
    engine::Transform& blast = explosion->GetTransform();
    // Clears the tilt the blast may have taken from the diving missile, and the height is then
    // fixed close to the ground.
    blast.SetRotation(glm::quat(1, 0, 0, 0));
    const glm::vec3 at = blast.Position();
    blast.SetPosition({at.x, kBlastHeight, at.z});
    explosion->GetSceneObject().SetActive(true);
    explosion->Play();
  }
  VellTemplate::SoundManager::PlayEffect(explosionSound.Get(), VellTemplate::SoundPriority::Player);
  if (auto* camera = VellTemplate::CameraManager::instance) camera->Shake(kBlastShake, kBlastShakeStrength);
  StartRoutine(Deactivate());
}

// The collider is live for 0.3 s, well before Deactivate switches the explosion object off at 2 s.
engine::Routine Missile::ActivateExplosionCollider() {
  if (!_explosionCollider) co_return;
  _explosionCollider->SetEnabled(true);
  co_await engine::Wait(kBlastLive);
  if (_explosionCollider) _explosionCollider->SetEnabled(false);
}

engine::Routine Missile::Deactivate() {
  co_await engine::Wait(kBackInRack);
  // The trail goes first, or its last points would streak back to the rack.
  if (trail) {
    trail->SetEnabled(false);
    trail->Clear();
  }
  engine::Transform& transform = GetTransform();
  // The parent comes first, since the position and angles below are relative to the rack. The mesh
  // stays hidden until the next Activate.
  if (_parent) transform.SetParent(&_parent->transform, false);
  transform.SetLocalPosition(_startPos);
  transform.SetLocalEulerAngles(glm::vec3(0));
  if (explosion) explosion->GetSceneObject().SetActive(false);
  // The other missiles stop here; one call is enough to bring the launcher home.
  if (!_isLastMissile) co_return;
  if (PowerupManager* manager = PowerupManager::Instance)
    if (MissileLauncher* launcher = manager->missileLauncher.Get()) launcher->Deactivate();
}

void Missile::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, explosion, trail, explosionSound, _parent, _startPos.x, _startPos.y, _startPos.z, _isLastMissile,
             _meshRenderer, _explosionCollider, _target.x, _target.z);
  // Worked out from the current parent, so it is false from launch until the return.
  inspector.Field("inRack", _parent && GetTransform().Parent() == &_parent->transform);
}
