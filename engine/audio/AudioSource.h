#pragma once
// AudioSource: plays clips from a scene object. One main voice (Play: the source's clip, looping
// or not) and any number of one-shots on top (PlayOneShot), which sound together. Volume, pitch
// and mute apply to every voice of the source; pitch also changes the rate at which `Time()`
// runs. Sounds run in real time: a time scale of 0 does not stop them. Disabling the source
// stops it; enabling it plays its clip when `PlayOnAwake()` is set.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
 public:
  static constexpr std::size_t kMaxOneShots = 32;  // more at once drop the oldest

  void SetClip(std::shared_ptr<const AudioClip> clip);  // stops the main voice
  const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
  void SetVolume(float volume);  // 0..1
  float Volume() const { return _volume; }
  void SetPitch(float pitch);  // above 0; 2 plays twice as fast and an octave up
  float Pitch() const { return _pitch; }
  void SetLoop(bool loop);
  bool Loop() const { return _loop; }
  void SetMute(bool mute);
  bool Mute() const { return _mute; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  bool PlayOnAwake() const { return _playOnAwake; }

  // Starts the clip from the beginning (or from the time set while stopped); resumes a pause.
  void Play();
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  // Some voice of this source is sounding (not while paused).
  bool IsPlaying() const;
  bool IsPaused() const { return _paused; }
  // Seconds into the clip of the main voice.
  double Time() const;
  void SetTime(double seconds);
  std::size_t OneShotCount() const { return _oneShots.size(); }

  // Moves the voices on by `seconds` of real time (the audio system's step).
  void Advance(double seconds);
  // Restarts every voice on another backend where it was.
  void MoveVoices(AudioBackend& from, AudioBackend& to);
  // Stops everything and forgets the system (it is going away before this source).
  void Detach();

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& inspector) const override;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;
    float volumeScale = 1;
    VoiceId id = 0;
  };

  bool CanPlay(const char* what);
  bool HasSound(const AudioClip* clip, const char* what);
  VoiceSettings SettingsFor(const Voice& voice, bool loop) const;
  void StartVoice(Voice& voice, bool loop);
  void StopVoice(Voice& voice);
  void Reconfigure();
  // Moves one voice on; false when it has ended.
  bool AdvanceVoice(Voice& voice, double seconds, bool loop);
  void WarnOnce(const char* key, std::string_view text);

  std::shared_ptr<const AudioClip> _clip;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = true;
  bool _paused = false;
  double _startTime = 0;
  std::optional<Voice> _main;
  std::vector<Voice> _oneShots;
  AudioSystem* _system = nullptr;
};

}  // namespace engine
