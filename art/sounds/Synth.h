#pragma once
// Synth: the small sound-making kit behind the game's effects and music, on mono float buffers
// at one rate. Notes are added into a buffer (so sounds layer), with an envelope, an optional
// exponential pitch sweep and a filter; `Level` then sets every finished sound to one loudness.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

class Synth {
 public:
  static constexpr int kRate = 22050;

  enum class Shape { Sine, Triangle, Saw, Square, Noise };

  // Attack rises linearly, then the level falls by half every `halfLife` seconds (0: holds),
  // and the last `release` seconds fade to silence.
  struct Envelope {
    float attack = 0.005f;
    float halfLife = 0;
    float release = 0.02f;
  };

  struct Note {
    float start = 0;     // seconds into the buffer
    float length = 0.2f; // seconds
    float frequency = 440;
    float endFrequency = 0;  // 0: no sweep
    Shape shape = Shape::Sine;
    float gain = 0.5f;
    Envelope envelope{};
    float vibratoDepth = 0;  // share of the frequency
    float vibratoRate = 5;
    // A one-pole low-pass on the note (0: none); sweeps to `endCutoff` when that is set.
    float cutoff = 0;
    float endCutoff = 0;
    std::uint32_t seed = 1;  // noise
  };

  static std::size_t Frames(float seconds);
  static std::vector<float> Buffer(float seconds) { return std::vector<float>(Frames(seconds), 0.0f); }

  // Adds the note into `out`; with `wrap`, a tail past the end continues at the start (loops).
  static void Add(std::vector<float>& out, const Note& note, bool wrap = false);
  // Band-limited noise: a noise note through a band pass centred on `centre` Hz.
  static void AddBand(std::vector<float>& out, Note note, float centre, float q);

  static float Envelop(const Envelope& e, float t, float length);
  static float Sine(float phase);  // phase in turns

  // Loudest 50 ms window to `rms`, then peaks softly held below `ceiling`.
  static void Level(std::vector<float>& samples, float rms, float ceiling = 0.89f);
  static float LoudestRms(const std::vector<float>& samples, float window = 0.05f);
  static float Peak(const std::vector<float>& samples);
  // Short fades at both ends against clicks.
  static void Fade(std::vector<float>& samples, float in, float out);
};

}  // namespace art
