// ObstacleManager: the freeze. The activator (a wall of frost with a trigger volume) shows at its
// start point and slides to its end point; every enemy whose body it touches freezes itself for
// `freezeDuration` (Enemy::OnActivateFreeze). The sound plays at full volume while the wall runs
// and fades out soon after. Another freeze cannot start until `freezeDuration` has passed.
#include "engine/core/RefActive.h"
#include "engine/tween/Tweens.h"
#include "game/obstacles/ObstacleManager.h"
#include "presentation/sound/VolumeFade.h"

engine::Routine ObstacleManager::ActivateFreezeEnum() {
  if (isFreezeActive) co_return;
  onFreezeActivated.Invoke();
  if (engine::AudioSource* sound = freezeAudioSource.Get()) {
    // Shown, it sounds through the game's sound gate: silent while the sound is off.
    sound->GetSceneObject().SetActive(true);
    sound->SetVolume(1);
    _freezeSoundTween.Kill();
    _freezeSoundTween = VolumeFade::ToSilence(*sound, kFreezeSoundFade).SetDelay(kFreezeSoundHold);
  }
  if (engine::SceneObject* wall = freezeActivator.Get()) {
    wall->SetActive(true);
    engine::Tweens::Kill(wall->transform);
    if (freezeActivatorStartPoint) wall->transform.SetPosition(freezeActivatorStartPoint->transform.Position());
    if (freezeActivatorEndPoint)
      engine::Tweens::Move(wall->transform, freezeActivatorEndPoint->transform.Position(), kSweepDuration)
          .SetEase(engine::Ease::Linear);
  }
  isFreezeActive = true;
  co_await engine::Wait(freezeDuration);
  isFreezeActive = false;
  engine::SetActive(freezeActivator, false);
  if (freezeAudioSource) freezeAudioSource->GetSceneObject().SetActive(false);
}
