/*
 * Sorts particle hits by the tag of the object struck and answers each with an effect, a camera
 * jolt and, for enemies, damage. The explosion effects are shared objects that PlayAt moves and
 * restarts. No state is kept between hits, apart from what those objects and the impact sound are
 * doing.
 */
#include "game/powerups/MeteorEvent.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Tags.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/sound/SoundManager.h"

namespace {

constexpr float kJolt = 0.3f;
constexpr float kJoltStrength = 0.5f;

}  // namespace

// An object with none of these three tags is ignored.
void MeteorEvent::OnParticleCollisionAt(engine::SceneObject& hit, glm::vec3 point) {
  if (hit.CompareTag(engine::Tags::Enemy)) return HitEnemy(hit);
  if (hit.CompareTag(engine::Tags::Ditch)) return HitTile(hit);
  if (hit.CompareTag(engine::Tags::Ground)) return HitOpenGround(point);
}

// Only a look: dust and a flash where the meteor struck the field.
void MeteorEvent::HitOpenGround(glm::vec3 point) {
  if (!groundImpact) return;
  engine::Transform& dust = groundImpact->GetTransform();
  // The dust lies at a fixed 0.1, whatever height the collision reported.
  dust.SetPosition({point.x, 0.1f, point.z});
  groundImpact->GetSceneObject().SetActive(true);
  groundImpact->Play();
  // Direct children are started one by one; deeper layers are not reached by this loop.
  for (engine::Transform* layer : dust.Children())
    if (auto* flash = layer->GetSceneObject().GetComponent<engine::ParticleSystem>()) flash->Play();
  Jolt();
}

void MeteorEvent::Jolt() {
  if (auto* camera = VellTemplate::CameraManager::instance) camera->Shake(kJolt, kJoltStrength);
}

void MeteorEvent::PlayAt(engine::ParticleSystem* effect, glm::vec3 at) {
  if (!effect) return;
  // One explosion object serves every hit: a new hit moves it and starts it again.
  effect->GetTransform().SetPosition({at.x, kExplosionHeight, at.z});
  effect->GetSceneObject().SetActive(true);
  effect->Play();
}

void MeteorEvent::HitEnemy(engine::SceneObject& hit) {
  // Placed before the damage is dealt, so it does not depend on what the hit does to the enemy.
  PlayAt(exp.Get(), hit.transform.Position());
  Jolt();
  if (Enemy* enemy = hit.GetComponent<Enemy>()) enemy->GetShotBy(kDamage, KillCause::MeteorRain);
  if (!VellTemplate::SoundManager::SoundOn()) return;
  PlayImpactSound();
}

// A silent source plays without a draw. Otherwise the draw is 0 to 9, and 0, 3, 6 and 9 pass. The
// share comes from the % 3, so raising kOverlapChances leaves it near a third.
void MeteorEvent::PlayImpactSound() {
  engine::AudioSource* source = sound.Get();
  if (!source) return;
  // Not every hit of a dense rain: while the impact sounds, four hits in ten add a copy.
  if (source->IsPlaying() && engine::Random::Range(0, kOverlapChances) % 3 != 0) return;
  VellTemplate::SoundManager::PlayEffect(source, VellTemplate::SoundPriority::World);
}

void MeteorEvent::HitTile(engine::SceneObject& tile) {
  PlayAt(exp2.Get(), tile.transform.Position());
  Jolt();
  // The tile may be destroyed while it dips, so the callback tests it before sending it back.
  engine::Ref<engine::SceneObject> dipped(&tile);
  engine::Tweens::MoveY(tile.transform, kDipHeight, kDipDuration).OnComplete([dipped] {
    if (!dipped) return;
    // The tile returns to y = 0 and not to a remembered height, so tiles must rest at 0. The whole
    // dip takes 0.05 + 1.5 + 0.05 = 1.6 s.
    engine::Tweens::MoveY(dipped->transform, 0, kDipDuration).SetDelay(kDipHold);
  });
}

void MeteorEvent::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, exp, exp2, sound, groundImpact);
}
