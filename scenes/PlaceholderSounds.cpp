/*
 * Synthesises three mono clips from note lists written in the code. Play turns each note into
 * samples, Make wraps them in an AudioClip, and each public method keeps its clip in a
 * function-local static: it is built on the first call, and the same shared clip is returned from
 * then on.
 */
#include "scenes/PlaceholderSounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

constexpr int kRate = 22050;

struct Note {
  float semitones;  // from A4; NAN is a rest
  float beats;
};

// Twelve semitones double the pitch: 12 gives 880 Hz, 3 about 523 Hz and -9 about 262 Hz.
float Frequency(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

// Soft square-ish tones with a short fade at each end of a note.
void Play(std::vector<float>& out, std::initializer_list<Note> notes, float beatSeconds, float volume) {
  for (const Note& note : notes) {
    const int count = static_cast<int>(note.beats * beatSeconds * kRate);
    const float f = std::isnan(note.semitones) ? 0.0f : Frequency(note.semitones);
    for (int i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) / kRate;
      // Rises over the first 200 samples (about 9 ms) and falls over the last 600 (about 27 ms);
      // an abrupt start or stop would click.
      const float envelope = std::min({1.0f, i / 200.0f, (count - i) / 600.0f});
      const float wave = std::sin(2 * std::numbers::pi_v<float> * f * t) + 0.3f * std::sin(6 * std::numbers::pi_v<float> * f * t);
      out.push_back(f > 0 ? wave * envelope * volume : 0.0f);
    }
  }
}

std::shared_ptr<const engine::AudioClip> Make(std::string name, std::initializer_list<Note> notes, float beat, float volume) {
  std::vector<float> samples;
  Play(samples, notes, beat, volume);
  return engine::AudioClip::FromFloat(std::move(name), samples, 1, kRate);
}

}  // namespace

std::shared_ptr<const engine::AudioClip> PlaceholderSounds::BattleMusic() {
  // Sixteen beats of 0.25 s make a clip of about 4 s, its last two beats silent.
  static const auto clip = Make("battle-placeholder",
                                {{-9, 1}, {-9, 0.5f}, {-5, 0.5f}, {-2, 1}, {-5, 1}, {-12, 1}, {-12, 0.5f}, {-9, 0.5f},
                                 {-5, 1}, {-9, 1}, {-14, 1}, {-14, 0.5f}, {-10, 0.5f}, {-7, 1}, {-10, 1}, {-9, 2}, {NAN, 2}},
                                0.25f, 0.22f);
  return clip;
}

std::shared_ptr<const engine::AudioClip> PlaceholderSounds::Success() {
  static const auto clip = Make("success-placeholder", {{3, 0.5f}, {7, 0.5f}, {10, 0.5f}, {15, 1.5f}}, 0.16f, 0.35f);
  return clip;
}

std::shared_ptr<const engine::AudioClip> PlaceholderSounds::Fail() {
  static const auto clip = Make("fail-placeholder", {{-2, 0.75f}, {-4, 0.75f}, {-7, 0.75f}, {-11, 2}}, 0.22f, 0.35f);
  return clip;
}
