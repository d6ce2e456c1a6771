#pragma once
// OpenALAudioBackend: plays voices through an OpenAL device and context, from a pool of
// sources, with one buffer per clip uploaded on first use and freed once the clip is gone.
// All sounds are 2D (listener-relative at the origin); the master volume is the listener gain.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALAudioBackend : public AudioBackend {
 public:
  static constexpr std::size_t kMaxSources = 48;

  // Opens the named device (empty: the default one). Null, with `error` set, when it cannot.
  static std::unique_ptr<OpenALAudioBackend> Open(const std::string& deviceName, std::string& error);
  ~OpenALAudioBackend() override;

  AudioBackendKind Kind() const override { return AudioBackendKind::OpenAL; }
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                const VoiceSettings& settings) override;
  void Configure(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Seek(VoiceId voice, double offsetSeconds) override;
  void Stop(VoiceId voice) override;
  void SetMasterVolume(float volume) override;
  void Update() override;
  std::size_t VoiceCount() const override;

  const std::string& DeviceName() const;
  std::size_t BufferCount() const;

 private:
  struct Impl;
  explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
