/*
 * Turns float or 16-bit samples into clips, with both factories ending in the constructor, which
 * does the checking. A clip it refuses keeps its name but has no samples, channels or rate, and so
 * reports zero frames and zero length.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kMaxSampleRate = 384000;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::span<const float> interleaved,
                                                      int channels, int sampleRate) {
  std::vector<std::int16_t> pcm(interleaved.size());
  std::size_t broken = 0;
  for (std::size_t i = 0; i < interleaved.size(); ++i) {
    float v = interleaved[i];
    // Tested before the clamp, which would pass NaN on to lround. Infinities also become silence
    // instead of full volume.
    if (!std::isfinite(v)) {
      ++broken;
      v = 0;
    }
    // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5 gives
    // 16383.5, rounded to 16384.
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  if (broken) Log::Warning("Audio clip \"{}\": {} samples were not numbers; they were made silent", name, broken);
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::vector<std::int16_t> interleaved,
                                                      int channels, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(interleaved), channels, sampleRate);
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> interleaved, int channels, int sampleRate)
    : _name(std::move(name)) {
  if (channels != 1 && channels != 2) {
    Log::Warning(
        "Audio clip \"{}\": {} channels; only mono (1) or stereo (2) can play, so the clip is "
        "empty",
        _name, channels);
    return;
  }
  if (sampleRate <= 0 || sampleRate > kMaxSampleRate) {
    Log::Warning("Audio clip \"{}\": sample rate {} is not in 1..{} Hz, so the clip is empty", _name, sampleRate,
                 kMaxSampleRate);
    return;
  }
  if (interleaved.size() % channels != 0) {
    Log::Warning("Audio clip \"{}\": {} samples do not make whole stereo frames; the last one was dropped", _name,
                 interleaved.size());
    // Only stereo can leave a remainder, and it is at most 1, so one removal is enough: 5 samples
    // become 4, which is 2 frames.
    interleaved.pop_back();
  }
  _samples = std::move(interleaved);
  _channels = channels;
  _sampleRate = sampleRate;
}

}  // namespace engine
