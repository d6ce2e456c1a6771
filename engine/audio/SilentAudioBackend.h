#pragma once
// SilentAudioBackend: plays nothing, for headless runs, tests, and machines without a device.
// Timing lives in the audio system, so sources behave exactly as they would with sound.
#include <unordered_set>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  AudioBackendKind Kind() const override { return AudioBackendKind::Silent; }
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                const VoiceSettings& settings) override;
  void Configure(VoiceId, const VoiceSettings&) override {}
  void SetPaused(VoiceId, bool) override {}
  void Seek(VoiceId, double) override {}
  void Stop(VoiceId voice) override { _voices.erase(voice); }
  void SetMasterVolume(float) override {}
  std::size_t VoiceCount() const override { return _voices.size(); }

 private:
  std::unordered_set<VoiceId> _voices;
  VoiceId _next = 0;
};

}  // namespace engine
