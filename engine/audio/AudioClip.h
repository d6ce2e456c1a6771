#pragma once
// AudioClip: sound held in memory as interleaved 16-bit PCM, mono or stereo, at a sample rate.
// Made by code (synthesised sounds and music); shared by every source that plays it. Bad input
// is reported and gives an empty clip, which plays nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Float samples in -1..1 (values beyond are clipped).
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::span<const float> interleaved, int channels,
                                                    int sampleRate);
  static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::vector<std::int16_t> interleaved,
                                                    int channels, int sampleRate);

  AudioClip(std::string name, std::vector<std::int16_t> interleaved, int channels, int sampleRate);

  const std::string& Name() const { return _name; }
  int Channels() const { return _channels; }
  int SampleRate() const { return _sampleRate; }
  std::size_t FrameCount() const { return _channels ? _samples.size() / _channels : 0; }
  double Length() const { return _sampleRate ? static_cast<double>(FrameCount()) / _sampleRate : 0.0; }
  bool IsEmpty() const { return FrameCount() == 0; }
  const std::vector<std::int16_t>& Samples() const { return _samples; }

 private:
  std::string _name;
  std::vector<std::int16_t> _samples;
  int _channels = 0;
  int _sampleRate = 0;
};

}  // namespace engine
