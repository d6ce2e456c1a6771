#pragma once
// SoundMixer: decides whether a requested effect voice starts, and how loud, so that a crowd of
// effects (thirty enemies shattering in one frame) stays clear of clipping. It keeps its own
// estimate of the voices it let through (start and clip length in real time), and:
//   - at most kStartsPerSoundPerFrame starts of one clip per frame outside the player's own
//     sounds (identical sounds started together only add up to one louder sound);
//   - at most kVoicesPerSound voices of one clip at a time, later ones quieter (1/sqrt(n));
//   - crowd and world voices stop being admitted at kSharedVoices, leaving room for the
//     player's own sounds, which are admitted up to kMaxVoices.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/sound/SoundPriority.h"

namespace VellTemplate {

class SoundMixer {
 public:
  static constexpr std::size_t kMaxVoices = 24;
  static constexpr std::size_t kSharedVoices = 16;
  static constexpr std::size_t kVoicesPerSound = 4;
  static constexpr std::size_t kStartsPerSoundPerFrame = 1;

  // The gain (0..1] for a new voice of `sound` lasting `length` seconds, or 0 when it is refused.
  // `now` is real time in seconds and `frame` the frame number; both only move forward.
  float Admit(const std::string& sound, double length, SoundPriority priority, double now, std::int64_t frame);

  std::size_t VoiceCount(double now) const;
  std::size_t VoicesOf(const std::string& sound, double now) const;
  std::size_t StartedInFrame(std::int64_t frame) const { return frame == _frame ? _startedThisFrame : 0; }
  std::size_t RefusedInFrame(std::int64_t frame) const { return frame == _frame ? _refusedThisFrame : 0; }
  void Clear();

 private:
  struct Voice {
    std::string sound;
    double end = 0;
    std::int64_t frame = 0;
  };

  void Forget(double now);
  void EnterFrame(std::int64_t frame);
  std::size_t StartsOf(const std::string& sound) const;

  std::vector<Voice> _voices;
  std::int64_t _frame = -1;
  std::size_t _startedThisFrame = 0;
  std::size_t _refusedThisFrame = 0;
};

}  // namespace VellTemplate
