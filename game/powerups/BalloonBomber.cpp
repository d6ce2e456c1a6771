/*
 * Runs a single bomb drop as a chain of tweens. The button press passes a once-only flag and calls
 * Activate, which resets the visuals and colliders, lifts the balloon to its start height and lets
 * it sink; the end of that move calls Explode. Explode swaps the ground marker for the blast,
 * dissolves the balloon and starts the routine that hides the object. Tween callbacks hold a Ref
 * and test it, since their target may be gone by then.
 */
#include "game/powerups/BalloonBomber.h"

#include "engine/core/RefActive.h"
#include "engine/core/Methods.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/VolumeFade.h"

namespace {

constexpr float kButtonAwayDuration = 0.3f;
constexpr float kBlastShake = 0.5f;
constexpr float kBlastShakeStrength = 3;

}  // namespace

// The flag guards this entry alone: Activate can also be called directly or by name through
// Invoke, and then neither checks nor sets it.
void BalloonBomber::OnClick_ActivateBalloonBomber() {
  if (_dropped) return;
  _dropped = true;
  Activate();
  PutButtonAway();
}

void BalloonBomber::PutButtonAway() {
  engine::SceneObject* offer = button.Get();
  if (!offer) return;
  // The callback holds the button and not the bomber, so the button is still switched off if the
  // bomber is destroyed within those 0.3 s.
  engine::Ref<engine::SceneObject> away(offer);
  engine::Tweens::Scale(offer->transform, 0.0f, kButtonAwayDuration).SetEase(engine::Ease::InBack).OnComplete([away] {
    engine::SetActive(away, false);
  });
}

void BalloonBomber::Activate() {
  if (engine::SceneObject* marker = projection.Get()) {
    // The marker stays on the ground while the balloon goes up to start its descent.
    marker->transform.SetParent(nullptr, true);
    marker->transform.SetLocalScale(glm::vec3(0));
    marker->SetActive(true);
    engine::Tweens::Scale(marker->transform, 1.0f, kMarkerGrowDuration).SetEase(engine::Ease::OutBack);
  }
  // The blast must not hit anything during the descent; Explode turns its collider on.
  SetExplosionCollider(false);
  engine::Transform& transform = GetTransform();
  const glm::vec3 at = transform.Position();
  // Only the height changes, so the balloon comes down over the x and z it was placed at: from 15
  // to 1.7 in 1.6 s.
  transform.SetPosition({at.x, kStartHeight, at.z});
  if (col) col->SetEnabled(true);
  // Undoes what an earlier Explode leaves behind: a dissolve amount of 0 and a bomb shrunk to
  // nothing.
  SetDissolve(1);
  if (bomb) bomb->transform.SetLocalScale(glm::vec3(1));
  engine::Ref<BalloonBomber> self(this);
  engine::Tweens::MoveY(transform, kDropHeight, kDescentDuration).OnComplete([self] {
    if (self) self->Explode();
  });
  GetSceneObject().SetActive(true);
  StartDescentSound();
}

void BalloonBomber::StartDescentSound() {
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  // A fade still running from an earlier drop would keep pulling down the volume set next.
  _soundTween.Kill();
  source->SetVolume(kDescentVolume);
  const auto* ui = VellTemplate::UIManager::_uiManager;
  if (ui && ui->isSoundOn) source->Play();
  // The fade lasts as long as the descent, so the sound reaches silence as the bomb goes off.
  _soundTween = VolumeFade::ToSilence(*source, kDescentDuration);
}

void BalloonBomber::Explode() {
  const auto* ui = VellTemplate::UIManager::_uiManager;
  if (ui && ui->isVibrationOn) engine::Haptics::Play(engine::HapticKind::MediumImpact);
  engine::SetActive(projection, false);
  engine::SetActive(explosion, true);
  SetExplosionCollider(true);
  if (col) col->SetEnabled(false);
  if (bomb) engine::Tweens::Scale(bomb->transform, 0.0f, kBombShrinkDuration);
  engine::Tweens::Kill(GetTransform());
  if (explosion) explosion->Play();
  VellTemplate::SoundManager::PlayEffect(explosionSound.Get(), VellTemplate::SoundPriority::Player);
  if (auto* camera = VellTemplate::CameraManager::instance) camera->Shake(kBlastShake, kBlastShakeStrength);
  StartRoutine(Deactivate());
  engine::Ref<BalloonBomber> self(this);
  // Switching the explosion object off at the end of the dissolve also ends its collider's effect,
  // so the blast can hit for about 0.6 s.
  engine::Tweens::To(*this, 1, 0, kDissolveDuration, [self](float amount) {
    if (self) self->SetDissolve(amount);
  }).OnComplete([self] {
    if (self) engine::SetActive(self->explosion, false);
  });
}

engine::Routine BalloonBomber::Deactivate() {
  // Counted from the explosion, the 4 s outlast the 0.6 s dissolve and bomb shrink.
  co_await engine::Wait(kHideDelay);
  GetSceneObject().SetActive(false);
}

void BalloonBomber::SetDissolve(float amount) {
  if (balloonMeshRenderer && balloonMeshRenderer->GetMaterial()) balloonMeshRenderer->GetMaterial()->SetFloat(kDissolveAmount, amount);
}

// Reads the value back from the material, which is its only store. Without a mesh or material it
// gives 0, the same as after a finished dissolve.
float BalloonBomber::DissolveAmount() const {
  if (!balloonMeshRenderer || !balloonMeshRenderer->GetMaterial()) return 0;
  return balloonMeshRenderer->GetMaterial()->GetFloat(kDissolveAmount, 0);
}

// Looks the collider up on the explosion's own object at each call; if either is missing, nothing
// happens.
void BalloonBomber::SetExplosionCollider(bool enabled) {
  if (!explosion) return;
  if (auto* blast = explosion->GetSceneObject().GetComponent<engine::Collider>()) blast->SetEnabled(enabled);
}

void BalloonBomber::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, projection, bomb, explosion, balloonMeshRenderer, col, _audioSource, explosionSound, button,
             _soundTween, _dropped);
  inspector.Field("_DissolveAmount", DissolveAmount());
}

bool BalloonBomber::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(Activate, OnClick_ActivateBalloonBomber)
         || Component::Invoke(method, args);
}
