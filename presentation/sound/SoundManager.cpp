/*
 * Builds an audio source for each registered sound and passes play requests to the mixer.
 * PlayEffect and PlayNamed check the game's sound switch first, then Mix asks the mixer for a gain
 * and plays the clip once at that gain. The template's switch works apart from this, by setting
 * the registry sources' volumes in AllSound. Awake must have set `instance` before named sounds
 * can play.
 */
#include "presentation/sound/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"

namespace VellTemplate {

void SoundManager::Awake() {
  // A second manager, such as one from a reloaded scene, removes itself and leaves the first with
  // its sources and voices.
  if (instance && instance != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  engine::Engine::Current().Scenes().MarkPersistent(GetSceneObject());
  Construct();
}

void SoundManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the surviving manager.
  if (instance == this) instance = nullptr;
}

// Sources are built once, but the stored switch is applied on every call. A missing key reads as
// 1, so sound starts on.
void SoundManager::Construct() {
  for (Sound& sound : sounds) {
    if (sound.source) continue;  // built before: a second Construct adds nothing
    engine::SceneObject* object = GetSceneObject().GetScene().CreateObject("Sound." + sound.name, &GetTransform());
    auto* source = object->AddComponent<engine::AudioSource>();
    // Autoplay stays off while the source is being filled in; the sound's own setting is put back
    // once clip, volume, pitch and loop are set.
    source->SetPlayOnAwake(false);
    source->SetClip(sound.clip);
    source->SetVolume(sound.volume);
    source->SetPitch(sound.pitch);
    source->SetLoop(sound.loop);
    source->SetPlayOnAwake(sound.playOnAwake);
    if (sound.playOnAwake && sound.clip) source->Play();
    sound.source = source;
  }
  // The template's switch as its data manager keeps it: stored 1 is on, anything else off.
  AllSound(engine::Prefs::GetInt(kTemplateSoundKey, 1) != 1);
}

// Unmuting restores each sound's registry volume, whatever the source's volume was before. Sources
// outside the registry are not touched.
void SoundManager::AllSound(bool mute) {
  for (Sound& sound : sounds)
    if (sound.source) sound.source->SetVolume(mute ? 0.0f : sound.volume);
}

const Sound* SoundManager::Find(std::string_view name) const {
  for (const Sound& sound : sounds)
    if (sound.name == name) return &sound;
  return nullptr;
}

// Goes to the mixer without reading SoundOn, and an unknown name passes without a warning.
void SoundManager::Play(std::string_view name) {
  const Sound* sound = Find(name);
  if (sound && sound->source) Mix(*sound->source, sound->priority);
}

bool SoundManager::Mix(engine::AudioSource& source, SoundPriority priority) {
  const auto& clip = source.Clip();
  // Checked before Admit, so a request that cannot sound takes up no voice.
  if (!clip || clip->IsEmpty() || !source.IsActiveAndEnabled()) return false;
  // Pitch changes how long the clip lasts: 2 s at pitch 2 holds a voice for 1 s. Unscaled time
  // keeps that estimate independent of the time scale.
  const float gain = _mixer.Admit(clip->Name(), clip->Length() / source.Pitch(), priority, engine::Time::UnscaledTime(),
                                  engine::Time::FrameCount());
  if (gain <= 0) return false;
  source.PlayOneShot(clip, gain);
  return true;
}

bool SoundManager::SoundOn() { return soundSwitch && *soundSwitch; }

bool SoundManager::PlayEffect(engine::AudioSource* source, SoundPriority priority) {
  if (!source || !SoundOn()) return false;
  // With a manager its mixer has the last word; the lines below serve only when there is none, and
  // play at full gain.
  if (instance) return instance->Mix(*source, priority);
  if (!source->Clip() || !source->IsActiveAndEnabled()) return false;
  source->PlayOneShot(source->Clip());
  return true;
}

bool SoundManager::PlayNamed(std::string_view name) {
  if (!instance || !SoundOn()) return false;
  const Sound* sound = instance->Find(name);
  if (!sound || !sound->source) {
    engine::Log::Warning("SoundManager: no sound named \"{}\"; nothing plays", name);
    return false;
  }
  return instance->Mix(*sound->source, sound->priority);
}

void SoundManager::Inspect(engine::Inspector& inspector) const {
  const double now = engine::Time::UnscaledTime();
  const std::int64_t frame = engine::Time::FrameCount();
  GM_INSPECT(inspector, sounds)
      .Field("voices", _mixer.VoiceCount(now))
      .Field("startedThisFrame", _mixer.StartedInFrame(frame))
      .Field("refusedThisFrame", _mixer.RefusedInFrame(frame));
}

bool SoundManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(Play, AllSound, Construct) || Component::Invoke(method, args);
}

}  // namespace VellTemplate
