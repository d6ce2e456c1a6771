/*
 * Keeps a list of admitted voices with their estimated end times and decides from it whether a new
 * one may start. Admit first brings the frame counters and the list up to date, then tests the
 * limits, and records only the voices it lets through. It never hears about real playback, so a
 * sound stopped early still counts until its estimated end.
 */
#include "presentation/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace VellTemplate {

void SoundMixer::Forget(double now) {
  std::erase_if(_voices, [now](const Voice& v) { return v.end <= now; });
}

void SoundMixer::EnterFrame(std::int64_t frame) {
  if (frame == _frame) return;
  _frame = frame;
  _startedThisFrame = 0;
  _refusedThisFrame = 0;
}

// Compares with _frame, so EnterFrame must have run for the current frame.
std::size_t SoundMixer::StartsOf(const std::string& sound) const {
  return static_cast<std::size_t>(
      std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.frame == _frame && v.sound == sound; }));
}

float SoundMixer::Admit(const std::string& sound, double length, SoundPriority priority, double now,
                        std::int64_t frame) {
  EnterFrame(frame);
  Forget(now);
  const bool player = priority == SoundPriority::Player;
  const std::size_t same = VoicesOf(sound, now);
  // With 16 voices running, crowd and world sounds are refused while the player's pass until 24.
  // The per-clip limits do not apply to the player.
  const bool refused = _voices.size() >= (player ? kMaxVoices : kSharedVoices) ||
                       (!player && (same >= kVoicesPerSound || StartsOf(sound) >= kStartsPerSoundPerFrame));
  if (refused) {
    ++_refusedThisFrame;
    return 0;
  }
  _voices.push_back({sound, now + std::max(length, 0.0), frame});
  ++_startedThisFrame;
  // `same` was counted before this voice was added: the first plays at 1, the second at about
  // 0.71, the fourth at 0.5.
  return 1.0f / std::sqrt(static_cast<float>(same + 1));
}

// Tests the end times itself, since a const query cannot drop finished voices.
std::size_t SoundMixer::VoiceCount(double now) const {
  return static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(), [now](const Voice& v) { return v.end > now; }));
}

std::size_t SoundMixer::VoicesOf(const std::string& sound, double now) const {
  return static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(),
                                                [&](const Voice& v) { return v.end > now && v.sound == sound; }));
}

void SoundMixer::Clear() {
  _voices.clear();
  _startedThisFrame = _refusedThisFrame = 0;
}

}  // namespace VellTemplate
