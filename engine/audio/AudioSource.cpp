/*
 * Keeps a Voice record for each sound and moves its position on by the system's clock, while the
 * backend is only told to start, change, seek, pause or stop the matching id. Advance, not the
 * backend, decides when a voice has run out, so a voice the backend refused (id 0) still runs its
 * full length unheard. Voices exist only while `_system` is set: CanPlay demands it, and OnDisable
 * and Detach call Stop before clearing it. Volume, pitch, loop and mute changes reach sounding
 * voices through Reconfigure.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// The floor is above zero so that AdvanceVoice moves forward and a voice that does not loop comes
// to its end.
constexpr float kMinPitch = 1.0f / 64;
constexpr float kMaxPitch = 8.0f;
}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Dropping the record alone would leave the backend's voice running. One-shots hold their own
  // clips and carry on.
  if (_main) StopVoice(*_main);
  _main.reset();
  _startTime = 0;
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // Tested before the clamp because std::clamp hands NaN back unchanged. Infinity is refused too,
  // not turned into 1.
  if (!std::isfinite(volume)) {
    WarnOnce("volume", fmt::format("AudioSource on \"{}\": volume {} is not a number; kept {}",
                                   GetSceneObject().Name(), volume, _volume));
    return;
  }
  _volume = std::clamp(volume, 0.0f, 1.0f);
  Reconfigure();
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    WarnOnce("pitch", fmt::format("AudioSource on \"{}\": pitch {} is not a number; kept {}", GetSceneObject().Name(),
                                  pitch, _pitch));
    return;
  }
  // A pitch of 10 becomes 8 and a pitch of 0 becomes 1/64, each with a warning.
  const float clamped = std::clamp(pitch, kMinPitch, kMaxPitch);
  if (clamped != pitch)
    WarnOnce("pitch", fmt::format("AudioSource on \"{}\": pitch {} is outside {}..{}; {} is used",
                                  GetSceneObject().Name(), pitch, kMinPitch, kMaxPitch, clamped));
  _pitch = clamped;
  Reconfigure();
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  Reconfigure();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  Reconfigure();
}

bool AudioSource::CanPlay(const char* what) {
  // Both tests count: after Detach a source may still be enabled but has no system to play
  // through.
  if (IsActiveAndEnabled() && _system) return true;
  WarnOnce("inactive", fmt::format("AudioSource on \"{}\": {} on a disabled or inactive source; nothing plays",
                                   GetSceneObject().Name(), what));
  return false;
}

bool AudioSource::HasSound(const AudioClip* clip, const char* what) {
  if (clip && !clip->IsEmpty()) return true;
  // No clip and an empty clip get separate keys, such as "Play:none" and "Play:empty", so one
  // warning does not hide the other.
  const std::string key = fmt::format("{}:{}", what, clip ? "empty" : "none");
  WarnOnce(key.c_str(), fmt::format("AudioSource on \"{}\": {} with {}; nothing plays", GetSceneObject().Name(), what,
                                    clip ? fmt::format("the empty clip \"{}\"", clip->Name()) : "no clip"));
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play") || !HasSound(_clip.get(), "Play")) return;
  // Comes first so that `_paused` is false for the new voice, or Advance would hold it still.
  // Paused one-shots resume as well.
  UnPause();
  if (_main) StopVoice(*_main);
  _main = Voice{_clip, std::min(_startTime, _clip->Length()), 1, 0};
  _startTime = 0;
  StartVoice(*_main, _loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot") || !HasSound(clip.get(), "PlayOneShot")) return;
  if (_oneShots.size() >= kMaxOneShots) {
    // New one-shots go to the back, so the front is the oldest. It is stopped first, since erasing
    // only drops the record.
    StopVoice(_oneShots.front());
    _oneShots.erase(_oneShots.begin());
  }
  // Negative scales become 0, and NaN or infinity becomes 1. There is no upper limit: a scale of 2
  // at volume 0.5 gives a gain of 1.
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
  _oneShots.push_back({std::move(clip), 0, scale, 0});
  StartVoice(_oneShots.back(), false);
  // A one-shot added during a pause waits with the others until UnPause.
  if (_paused) _system->Backend().SetPaused(_oneShots.back().id, true);
}

void AudioSource::Stop() {
  if (_main) StopVoice(*_main);
  _main.reset();
  for (Voice& v : _oneShots) StopVoice(v);
  _oneShots.clear();
  // Left set, this would make the next one-shot start paused.
  _paused = false;
  _startTime = 0;
}

void AudioSource::Pause() {
  // With nothing sounding the flag stays false, so pausing an idle source does not hold back later
  // one-shots.
  if (_paused || !IsPlaying()) return;
  _paused = true;
  if (_main) _system->Backend().SetPaused(_main->id, true);
  for (Voice& v : _oneShots) _system->Backend().SetPaused(v.id, true);
}

void AudioSource::UnPause() {
  if (!_paused) return;
  _paused = false;
  if (_main) _system->Backend().SetPaused(_main->id, false);
  for (Voice& v : _oneShots) _system->Backend().SetPaused(v.id, false);
}

bool AudioSource::IsPlaying() const { return !_paused && (_main || !_oneShots.empty()); }

double AudioSource::Time() const { return _main ? _main->position : _startTime; }

void AudioSource::SetTime(double seconds) {
  const double length = _clip ? _clip->Length() : 0;
  // Without a clip the length is 0 and only the lower bound applies. For a 3 s clip 2.9 is
  // accepted and 3.0 refused.
  if (!std::isfinite(seconds) || seconds < 0 || (length > 0 && seconds >= length)) {
    WarnOnce("time", fmt::format("AudioSource on \"{}\": time {} s is outside the clip's {} s; kept",
                                 GetSceneObject().Name(), seconds, length));
    return;
  }
  if (!_main) {
    _startTime = seconds;
    return;
  }
  _main->position = seconds;
  if (_system) _system->Backend().Seek(_main->id, seconds);
}

VoiceSettings AudioSource::SettingsFor(const Voice& voice, bool loop) const {
  // Mute is a gain of 0, not a pause: positions keep moving, and unmuting picks the sound up where
  // it would have been.
  return {_mute ? 0.0f : _volume * voice.volumeScale, _pitch, loop};
}

void AudioSource::StartVoice(Voice& voice, bool loop) {
  voice.id = _system->Backend().Start(voice.clip, voice.position, SettingsFor(voice, loop));
}

void AudioSource::StopVoice(Voice& voice) {
  if (_system && voice.id) _system->Backend().Stop(voice.id);
  voice.id = 0;
}

void AudioSource::Reconfigure() {
  if (!_system) return;
  if (_main) _system->Backend().Configure(_main->id, SettingsFor(*_main, _loop));
  for (Voice& v : _oneShots) _system->Backend().Configure(v.id, SettingsFor(v, false));
}

bool AudioSource::AdvanceVoice(Voice& voice, double seconds, bool loop) {
  const double length = voice.clip->Length();
  voice.position += seconds * _pitch;
  if (voice.position < length) return true;
  if (loop) {
    // With a 3 s clip at 2.9 s, a step of 0.2 s at pitch 2 reaches 3.3 s and wraps to 0.3 s. The
    // remainder also copes with a step longer than the clip.
    voice.position = std::fmod(voice.position, length);
    return true;
  }
  StopVoice(voice);
  return false;
}

void AudioSource::Advance(double seconds) {
  if (_paused || seconds <= 0) return;
  if (_main && !AdvanceVoice(*_main, seconds, _loop)) _main.reset();
  std::erase_if(_oneShots, [&](Voice& v) { return !AdvanceVoice(v, seconds, false); });
}

void AudioSource::MoveVoices(AudioBackend& from, AudioBackend& to) {
  auto move = [&](Voice& v, bool loop) {
    if (v.id) from.Stop(v.id);
    // A voice the old backend refused gets another try here, from its current position.
    v.id = to.Start(v.clip, v.position, SettingsFor(v, loop));
    if (_paused) to.SetPaused(v.id, true);
  };
  if (_main) move(*_main, _loop);
  for (Voice& v : _oneShots) move(v, false);
}

void AudioSource::Detach() {
  // Must run while `_system` is still set, or StopVoice could not reach the backend.
  Stop();
  _system = nullptr;
}

void AudioSource::OnEnable() {
  // Set before Play, which CanPlay would otherwise refuse.
  _system = &Engine::Current().Service<AudioSystem>();
  _system->Add(*this);
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  // Null here when Detach came first.
  if (_system) _system->Remove(*this);
  _system = nullptr;
}

void AudioSource::Inspect(Inspector& inspector) const {
  inspector.Field("isPlaying", IsPlaying())
      .Field("time", Time())
      .Field("volume", _volume)
      .Field("pitch", _pitch)
      .Field("loop", _loop)
      .Field("mute", _mute)
      .Field("playOnAwake", _playOnAwake)
      .Field("clip", _clip);
}

void AudioSource::WarnOnce(const char* key, std::string_view text) {
  if (Engine::Exists()) {
    // The id in the key gives each source its own first warning. With no engine there is no record
    // of keys, so the text is logged every time.
    Engine::Current().Service<AudioSystem>().WarnOnce(fmt::format("{}:{}.{}", key, Id().index, Id().generation), text);
  } else {
    Log::Warning(text);
  }
}

}  // namespace engine
