#pragma once
// AudioBackend: what renders the voices the audio system keeps. The system owns the timing
// (positions, ends, loops) in frame time for every backend alike; a backend only makes it
// heard. OpenAL plays through a device; the silent backend keeps count and plays nothing.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

enum class AudioBackendKind { Silent, OpenAL };

using VoiceId = std::uint32_t;  // 0: no voice (it could not start and plays unheard)

struct VoiceSettings {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual AudioBackendKind Kind() const = 0;

  virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                        const VoiceSettings& settings) = 0;
  virtual void Configure(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void Seek(VoiceId voice, double offsetSeconds) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Once a frame, after the system has moved its voices on.
  virtual void Update() {}
  virtual std::size_t VoiceCount() const = 0;
};

}  // namespace engine
