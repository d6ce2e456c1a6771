/*
 * Ties a sound to an object's activation: OnEnable asks SoundManager to play the source and
 * remembers whether it did. AddTo builds the pair on an object at run time, while Awake finds the
 * source for an effect that was set up some other way.
 */
#include "presentation/sound/SoundEffect.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "presentation/sound/SoundManager.h"

namespace VellTemplate {

SoundEffect* SoundEffect::AddTo(engine::SceneObject& object, std::shared_ptr<const engine::AudioClip> clip,
                                SoundPriority priority) {
  const bool wasActive = object.ActiveSelf();
  object.SetActive(false);  // wakes with its clip and priority set, not before
  auto* source = object.GetComponent<engine::AudioSource>();
  if (!source) source = object.AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);  // the source wakes before the effect can switch this off
  source->SetClip(std::move(clip));
  auto* effect = object.AddComponent<SoundEffect>();
  effect->priority = priority;
  effect->_audioSource = source;  // also before it wakes
  // Set only for an object that was already shown, because the SetActive below would then sound
  // it. A hidden object keeps the flag false, so its first real showing is heard.
  effect->_quietOnce = wasActive;
  object.SetActive(wasActive);
  return effect;
}

void SoundEffect::Awake() {
  _audioSource = GetSceneObject().GetComponent<engine::AudioSource>();
  if (_audioSource) _audioSource->SetPlayOnAwake(false);
}

void SoundEffect::OnEnable() {
  // Clears the flag as it reads it, so just one enable is skipped.
  if (std::exchange(_quietOnce, false)) return;
  _lastPlayed = SoundManager::PlayEffect(_audioSource.Get(), priority);
}

void SoundEffect::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, _audioSource, priority, _lastPlayed);
  inspector.Field("playing", _audioSource && _audioSource->IsPlaying());
}

}  // namespace VellTemplate
