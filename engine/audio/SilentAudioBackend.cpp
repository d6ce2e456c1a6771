/*
 * Hands out voice ids and keeps the live ones, so VoiceCount works without a device.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

VoiceId SilentAudioBackend::Start(const std::shared_ptr<const AudioClip>&, double, const VoiceSettings&) {
  if (++_next == 0) ++_next;  // 0 means "no voice"
  _voices.insert(_next);
  return _next;
}

}  // namespace engine
