/*
 * Turns an effect's name into raw samples through a table of small functions. Each recipe makes a
 * buffer of fixed length and layers notes into it, straight through Synth or through helpers such
 * as Burst and Thump, which add to the caller's buffer. Layers sum without a limit here; Sounds
 * brings the result to its level. Recipes share no state, and their noise and scattered grains
 * start from given seeds.
 */
#include "art/sounds/SoundRecipes.h"

#include <cmath>
#include <functional>
#include <map>

#include "art/Rng.h"
#include "art/sounds/Synth.h"

namespace art {
namespace {

using Shape = Synth::Shape;
using Note = Synth::Note;
using Env = Synth::Envelope;
using Samples = std::vector<float>;

// A short hit of band-passed noise: the body of thuds, cracks and crunches.
void Burst(Samples& s, float start, float length, float centre, float q, float gain, float halfLife, std::uint32_t seed) {
  // The half-life, not the length, sets how sharp the hit is: the grains in Dig last 0.05 s but
  // halve every 0.012 s.
  Synth::AddBand(s, Note{.start = start, .length = length, .gain = gain, .envelope = Env{0.002f, halfLife, 0.01f}, .seed = seed},
                 centre, q);
}

// A sine that slides from one pitch to another. The half-life is a quarter of the length, so the
// level is down to about a sixteenth when the note ends, however long it is.
void Thump(Samples& s, float start, float length, float from, float to, float gain) {
  Synth::Add(s, Note{.start = start, .length = length, .frequency = from, .endFrequency = to, .shape = Shape::Sine,
                     .gain = gain, .envelope = Env{0.002f, length * 0.25f, 0.02f}});
}

Samples Dig() {
  Samples s = Synth::Buffer(0.42f);
  Thump(s, 0, 0.2f, 140, 60, 0.6f);
  Burst(s, 0, 0.3f, 500, 1.2f, 0.7f, 0.06f, 3);
  for (int i = 0; i < 6; ++i) Burst(s, 0.05f + 0.035f * static_cast<float>(i), 0.05f, 1400 + 300 * static_cast<float>(i % 3), 3, 0.25f, 0.012f, 10 + static_cast<std::uint32_t>(i));
  return s;
}

Samples Freeze() {
  Samples s = Synth::Buffer(4.0f);
  // Noise makes no use of the frequency as a pitch, yet Synth::Add drops a note whose frequency is
  // zero or less, so the noise notes here give 1. The filter's slide from 9000 to 2000 Hz darkens
  // the sound.
  Synth::Add(s, Note{.start = 0, .length = 4, .frequency = 1, .shape = Shape::Noise, .gain = 0.35f,
                     .envelope = Env{0.25f, 1.4f, 0.8f}, .cutoff = 9000, .endCutoff = 2000, .seed = 7});
  Synth::AddBand(s, Note{.start = 0, .length = 1.2f, .gain = 0.4f, .envelope = Env{0.05f, 0.35f, 0.3f}, .seed = 8}, 3200, 2);
  Rng rng(21);
  for (int i = 0; i < 28; ++i) {
    const float at = 0.05f + rng.Range(0, 3.2f);
    // The cast drops the fraction, so the sparkles land on whole semitones above 1760 Hz: a draw
    // of 7.6 becomes 7, about 2637 Hz. Later sparkles are softer, with a gain of 0.06 at 2 s.
    const float f = 1760 * std::exp2(static_cast<float>(static_cast<int>(rng.Range(0, 12))) / 12.0f);
    Synth::Add(s, Note{.start = at, .length = 0.5f, .frequency = f, .shape = Shape::Sine, .gain = 0.12f * (1 - at / 4),
                       .envelope = Env{0.003f, 0.08f, 0.1f}});
  }
  return s;
}

// Three layers: a very short crack, a longer body and a low thump. Pitch scales them all except
// the thump's end at 55 Hz. The seed and the one after it are both taken, so variants need seeds
// at least two apart to get different noise; the table uses 1 and 5.
Samples Shot(float pitch, std::uint32_t seed) {
  Samples s = Synth::Buffer(0.34f);
  Burst(s, 0, 0.05f, 3500 * pitch, 0.8f, 0.9f, 0.008f, seed);
  Burst(s, 0, 0.3f, 900 * pitch, 0.9f, 0.6f, 0.045f, seed + 1);
  Thump(s, 0, 0.16f, 160 * pitch, 55, 0.7f);
  return s;
}

Samples Hit(float pitch, std::uint32_t seed) {
  Samples s = Synth::Buffer(0.16f);
  Thump(s, 0, 0.12f, 220 * pitch, 90, 0.6f);
  Burst(s, 0, 0.1f, 1200 * pitch, 1.5f, 0.55f, 0.02f, seed);
  return s;
}

Samples Splash(float pitch, std::uint32_t seed) {
  Samples s = Synth::Buffer(0.8f);
  Synth::Add(s, Note{.start = 0, .length = 0.75f, .frequency = 1, .shape = Shape::Noise, .gain = 0.6f,
                     .envelope = Env{0.01f, 0.15f, 0.2f}, .cutoff = 6000 * pitch, .endCutoff = 700, .seed = seed});
  Thump(s, 0, 0.15f, 180 * pitch, 80, 0.5f);
  Rng rng(seed);
  for (int i = 0; i < 9; ++i) {
    const float at = 0.06f + rng.Range(0, 0.45f);
    // Each bubble slides up to 1.8 times its first pitch, say from 1000 to 1800 Hz, within 0.06 s.
    const float f = rng.Range(500, 1300) * pitch;
    Synth::Add(s, Note{.start = at, .length = 0.06f, .frequency = f, .endFrequency = f * 1.8f, .shape = Shape::Sine,
                       .gain = 0.16f, .envelope = Env{0.003f, 0.02f, 0.02f}});
  }
  return s;
}

Samples Shatter() {
  Samples s = Synth::Buffer(1.0f);
  Burst(s, 0, 0.25f, 5000, 0.7f, 0.8f, 0.05f, 31);
  Rng rng(33);
  for (int i = 0; i < 22; ++i) {
    const float at = rng.Range(0, 0.6f);
    Burst(s, at, 0.05f, rng.Range(3000, 8000), 6, 0.3f * (1 - at), 0.01f, 40 + static_cast<std::uint32_t>(i));
    Synth::Add(s, Note{.start = at, .length = 0.3f, .frequency = rng.Range(2400, 5200), .shape = Shape::Sine,
                       .gain = 0.09f, .envelope = Env{0.002f, 0.05f, 0.05f}});
  }
  return s;
}

Samples Growl() {
  Samples s = Synth::Buffer(1.8f);
  // Two saws about a fifth apart fall together. Their vibrato runs at 7 and 11 times a second, so
  // the wobbles drift against each other and sound rough. A half-life of 0 holds the level until
  // the release.
  Synth::Add(s, Note{.start = 0, .length = 1.8f, .frequency = 78, .endFrequency = 62, .shape = Shape::Saw, .gain = 0.55f,
                     .envelope = Env{0.15f, 0, 0.5f}, .vibratoDepth = 0.06f, .vibratoRate = 7, .cutoff = 900});
  Synth::Add(s, Note{.start = 0, .length = 1.8f, .frequency = 118, .endFrequency = 94, .shape = Shape::Saw, .gain = 0.3f,
                     .envelope = Env{0.2f, 0, 0.5f}, .vibratoDepth = 0.05f, .vibratoRate = 11, .cutoff = 1300});
  Synth::AddBand(s, Note{.start = 0, .length = 1.8f, .gain = 0.35f, .envelope = Env{0.2f, 0, 0.6f}, .seed = 5}, 650, 2.5f);
  return s;
}

Samples Footstep() {
  Samples s = Synth::Buffer(0.6f);
  Thump(s, 0, 0.55f, 70, 32, 0.9f);
  Synth::Add(s, Note{.start = 0, .length = 0.4f, .frequency = 1, .shape = Shape::Noise, .gain = 0.4f,
                     .envelope = Env{0.002f, 0.06f, 0.1f}, .cutoff = 500, .seed = 9});
  return s;
}

Samples GiantDeath() {
  Samples s = Synth::Buffer(2.4f);
  Synth::Add(s, Note{.start = 0, .length = 1.7f, .frequency = 110, .endFrequency = 48, .shape = Shape::Saw, .gain = 0.5f,
                     .envelope = Env{0.08f, 0, 0.6f}, .vibratoDepth = 0.04f, .vibratoRate = 5, .cutoff = 1000, .endCutoff = 300});
  // The fall lands at 1.3 s, while the groan is still fading out towards 1.7 s, so there is no gap
  // between them.
  Thump(s, 1.3f, 1.0f, 60, 28, 0.9f);
  Synth::Add(s, Note{.start = 1.3f, .length = 1.1f, .frequency = 1, .shape = Shape::Noise, .gain = 0.45f,
                     .envelope = Env{0.005f, 0.2f, 0.4f}, .cutoff = 700, .seed = 12});
  return s;
}

// The layers are scaled from the length and the low pitch: with 0.8 s and 60 Hz the thump falls
// from 132 to 36 Hz over 0.56 s. The debris bursts take the ten seeds after the given one.
Samples Boom(float length, float low, std::uint32_t seed) {
  Samples s = Synth::Buffer(length);
  Thump(s, 0, length * 0.7f, low * 2.2f, low * 0.6f, 0.9f);
  Synth::Add(s, Note{.start = 0, .length = length, .frequency = 1, .shape = Shape::Noise, .gain = 0.7f,
                     .envelope = Env{0.003f, length * 0.18f, length * 0.3f}, .cutoff = 4000, .endCutoff = 300, .seed = seed});
  Rng rng(seed);
  for (int i = 0; i < 10; ++i)
    Burst(s, 0.05f + rng.Range(0, length * 0.5f), 0.04f, rng.Range(800, 2500), 3, 0.18f, 0.01f, seed + 1 + static_cast<std::uint32_t>(i));
  return s;
}

Samples LavaHit() {
  Samples s = Boom(1.1f, 55, 61);
  Synth::Add(s, Note{.start = 0.1f, .length = 1.0f, .frequency = 1, .shape = Shape::Noise, .gain = 0.25f,
                     .envelope = Env{0.05f, 0.3f, 0.3f}, .cutoff = 9000, .seed = 62});
  return s;
}

Samples LavaRoll() {
  Samples s = Synth::Buffer(3.0f);
  Synth::Add(s, Note{.start = 0, .length = 3, .frequency = 1, .shape = Shape::Noise, .gain = 0.8f,
                     .envelope = Env{0.1f, 0, 0.4f}, .cutoff = 260, .seed = 71});
  // A vibrato depth of 0.2 sways the 42 Hz tone between about 34 and 50 Hz, 3.3 times a second,
  // which makes the roll uneven.
  Synth::Add(s, Note{.start = 0, .length = 3, .frequency = 42, .shape = Shape::Triangle, .gain = 0.3f,
                     .envelope = Env{0.1f, 0, 0.4f}, .vibratoDepth = 0.2f, .vibratoRate = 3.3f});
  Rng rng(72);
  for (int i = 0; i < 40; ++i)
    Burst(s, rng.Range(0, 2.8f), 0.03f, rng.Range(1500, 4000), 4, 0.14f, 0.006f, 80 + static_cast<std::uint32_t>(i));
  return s;
}

Samples AircraftEngine() {
  Samples s = Synth::Buffer(4.0f);
  // One envelope for all three layers, so they swell and fade as a single machine. The square
  // stays an octave above the saw because both slide by the same ratio: 96 to 80 and 192 to 160.
  const Env swell{0.6f, 0, 1.2f};
  Synth::Add(s, Note{.start = 0, .length = 4, .frequency = 96, .endFrequency = 80, .shape = Shape::Saw, .gain = 0.45f,
                     .envelope = swell, .vibratoDepth = 0.02f, .vibratoRate = 24, .cutoff = 700});
  Synth::Add(s, Note{.start = 0, .length = 4, .frequency = 192, .endFrequency = 160, .shape = Shape::Square, .gain = 0.15f,
                     .envelope = swell, .vibratoDepth = 0.03f, .vibratoRate = 24, .cutoff = 1100});
  Synth::Add(s, Note{.start = 0, .length = 4, .frequency = 1, .shape = Shape::Noise, .gain = 0.25f, .envelope = swell,
                     .cutoff = 1500, .seed = 91});
  // The propeller's throb.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / Synth::kRate;
    // Has to come after the layers are mixed, as it scales what is already in the buffer.
    // Synth::Sine counts in whole turns, so 26 * t gives 26 swells a second, between half and full
    // level.
    s[i] *= 0.75f + 0.25f * Synth::Sine(26 * t);
  }
  return s;
}

void Beep(Samples& s, float frequency, float start, float length) {
  Synth::Add(s, Note{.start = start, .length = length, .frequency = frequency, .shape = Shape::Square, .gain = 0.3f,
                     .envelope = Env{0.005f, 0, 0.02f}, .cutoff = 3000});
}

Samples LauncherReady() {
  Samples s = Synth::Buffer(1.1f);
  Synth::Add(s, Note{.start = 0, .length = 0.7f, .frequency = 55, .endFrequency = 90, .shape = Shape::Saw, .gain = 0.5f,
                     .envelope = Env{0.05f, 0, 0.2f}, .vibratoDepth = 0.08f, .vibratoRate = 18, .cutoff = 600});
  Beep(s, 880, 0.65f, 0.12f);
  Beep(s, 1175, 0.85f, 0.18f);
  return s;
}

Samples LauncherRaise() {
  Samples s = Synth::Buffer(1.0f);
  Synth::Add(s, Note{.start = 0, .length = 0.8f, .frequency = 180, .endFrequency = 420, .shape = Shape::Square, .gain = 0.3f,
                     .envelope = Env{0.05f, 0, 0.1f}, .cutoff = 900});
  Synth::Add(s, Note{.start = 0, .length = 0.8f, .frequency = 1, .shape = Shape::Noise, .gain = 0.2f,
                     .envelope = Env{0.05f, 0, 0.1f}, .cutoff = 2500, .seed = 101});
  Burst(s, 0.78f, 0.2f, 1800, 5, 0.6f, 0.03f, 102);
  Thump(s, 0.78f, 0.18f, 200, 90, 0.5f);
  return s;
}

Samples LauncherFire() {
  Samples s = Synth::Buffer(1.6f);
  for (int i = 0; i < 8; ++i) {
    const float at = 0.1f * static_cast<float>(i);
    // Eight launches 0.1 s apart, each with a 0.7 s rush, so up to seven rushes sound at once. The
    // last ends at 1.4 s, inside the 1.6 s buffer.
    Synth::Add(s, Note{.start = at, .length = 0.7f, .frequency = 1, .shape = Shape::Noise, .gain = 0.35f,
                       .envelope = Env{0.01f, 0.2f, 0.3f}, .cutoff = 5000, .endCutoff = 600,
                       .seed = 110 + static_cast<std::uint32_t>(i)});
    Thump(s, at, 0.12f, 150, 70, 0.3f);
  }
  return s;
}

Samples Horn(bool triumph) {
  Samples s = Synth::Buffer(2.8f);
  const float base = triumph ? 164.8f : 146.8f;
  // Factors on the base pitch. Row 0 repeats the base note; row 1 rises by a fourth, from 164.8 to
  // about 220 Hz.
  const float notes[2][2] = {{1.0f, 1.0f}, {1.0f, 1.335f}};
  for (int k = 0; k < 2; ++k) {
    const float f = base * notes[triumph ? 1 : 0][k];
    const float at = 0.9f * static_cast<float>(k);
    const float length = k ? 1.8f : 0.85f;
    Synth::Add(s, Note{.start = at, .length = length, .frequency = f, .shape = Shape::Saw, .gain = 0.4f,
                       .envelope = Env{0.12f, 0, 0.3f}, .vibratoDepth = 0.006f, .vibratoRate = 5, .cutoff = 900, .endCutoff = 1600});
    Synth::Add(s, Note{.start = at, .length = length, .frequency = f * 0.5f, .shape = Shape::Saw, .gain = 0.25f,
                       .envelope = Env{0.15f, 0, 0.3f}, .cutoff = 500});
  }
  // The crowd behind the horn.
  Synth::AddBand(s, Note{.start = 0.3f, .length = 2.5f, .gain = triumph ? 0.45f : 0.3f, .envelope = Env{0.6f, 0, 0.8f}, .seed = 121},
                 700, 0.8f);
  return s;
}

// Plays one note per step, each given in semitones above the root: 12 doubles it, so the run in
// Win climbs from 523.25 to 1046.5 Hz. Notes longer than the step ring over the next ones, which
// turns the run into a chord.
void Arpeggio(Samples& s, const std::vector<float>& semitones, float root, float step, float length, Shape shape,
              float gain) {
  for (std::size_t i = 0; i < semitones.size(); ++i)
    Synth::Add(s, Note{.start = step * static_cast<float>(i), .length = length, .frequency = root * std::exp2(semitones[i] / 12),
                       .shape = shape, .gain = gain, .envelope = Env{0.005f, length * 0.3f, 0.08f}, .cutoff = 3500});
}

Samples Win() {
  Samples s = Synth::Buffer(2.6f);
  Arpeggio(s, {0, 4, 7, 12}, 523.25f, 0.13f, 0.5f, Shape::Square, 0.22f);
  // Holds the run's top note at the same pitch, while the triad below it is built from 261.6 Hz,
  // an octave under the run's root.
  Synth::Add(s, Note{.start = 0.55f, .length = 1.9f, .frequency = 1046.5f, .shape = Shape::Square, .gain = 0.2f,
                     .envelope = Env{0.01f, 0.7f, 0.4f}, .vibratoDepth = 0.01f, .vibratoRate = 6, .cutoff = 3000});
  for (float semi : {0.0f, 4.0f, 7.0f})
    Synth::Add(s, Note{.start = 0.55f, .length = 1.9f, .frequency = 261.6f * std::exp2(semi / 12), .shape = Shape::Triangle,
                       .gain = 0.2f, .envelope = Env{0.02f, 0.8f, 0.4f}});
  return s;
}

Samples Loss() {
  Samples s = Synth::Buffer(2.6f);
  // Semitones above 261.6 Hz: three sinking steps, then a drop to the root. The first three notes
  // last 0.36 s and start 0.38 s apart, which leaves a small break between them; the fourth holds
  // for 1.4 s and decays.
  const float steps[] = {7, 6, 5, 0};
  for (int i = 0; i < 4; ++i) {
    const float at = 0.38f * static_cast<float>(i);
    const float length = i == 3 ? 1.4f : 0.36f;
    Synth::Add(s, Note{.start = at, .length = length, .frequency = 261.6f * std::exp2(steps[i] / 12), .shape = Shape::Square,
                       .gain = 0.22f, .envelope = Env{0.01f, i == 3 ? 0.6f : 0, 0.1f}, .vibratoDepth = i == 3 ? 0.015f : 0,
                       .cutoff = 1800});
    Synth::Add(s, Note{.start = at, .length = length, .frequency = 130.8f * std::exp2(steps[i] / 12), .shape = Shape::Triangle,
                       .gain = 0.25f, .envelope = Env{0.01f, 0, 0.1f}});
  }
  return s;
}

Samples Reward() {
  Samples s = Synth::Buffer(0.9f);
  Arpeggio(s, {0, 7, 12, 16, 19}, 987.8f, 0.07f, 0.45f, Shape::Sine, 0.3f);
  Arpeggio(s, {12, 19, 24}, 987.8f, 0.09f, 0.4f, Shape::Triangle, 0.12f);
  return s;
}

Samples Coin() {
  Samples s = Synth::Buffer(0.35f);
  Arpeggio(s, {0, 5}, 1318.5f, 0.06f, 0.28f, Shape::Square, 0.2f);
  return s;
}

Samples EnergyWarning() {
  Samples s = Synth::Buffer(0.62f);
  for (int i = 0; i < 2; ++i)
    Synth::Add(s, Note{.start = 0.28f * static_cast<float>(i), .length = 0.2f, .frequency = 330, .endFrequency = 280,
                       .shape = Shape::Square, .gain = 0.3f, .envelope = Env{0.005f, 0, 0.03f}, .cutoff = 1500});
  return s;
}

Samples Click() {
  Samples s = Synth::Buffer(0.08f);
  Thump(s, 0, 0.06f, 1200, 500, 0.5f);
  Burst(s, 0, 0.03f, 4000, 2, 0.3f, 0.004f, 131);
  return s;
}

Samples Place() {
  Samples s = Synth::Buffer(0.3f);
  Thump(s, 0, 0.2f, 120, 60, 0.7f);
  Burst(s, 0, 0.22f, 700, 1, 0.5f, 0.04f, 141);
  return s;
}

// Built once, on the first call. std::less<> lets Make look up a string_view without building a
// string. A music name must not be added here, since Sounds asks this table first and would not
// reach the music.
const std::map<std::string, std::function<Samples()>, std::less<>>& Recipes() {
  static const std::map<std::string, std::function<Samples()>, std::less<>> recipes = {
      {"dig", Dig},
      {"freeze", Freeze},
      {"shot", [] { return Shot(1, 1); }},
      {"shot2", [] { return Shot(1.12f, 5); }},
      {"hit", [] { return Hit(1, 11); }},
      {"hit2", [] { return Hit(0.85f, 15); }},
      {"splash", [] { return Splash(1, 21); }},
      {"splash2", [] { return Splash(0.85f, 25); }},
      {"shatter", Shatter},
      {"bossGrowl", Growl},
      {"bossFootstep", Footstep},
      {"bossDeath", GiantDeath},
      {"lavaHit", LavaHit},
      {"lavaRoll", LavaRoll},
      {"aircraftEngine", AircraftEngine},
      {"launcherReady", LauncherReady},
      {"launcherRaise", LauncherRaise},
      {"launcherFire", LauncherFire},
      {"meteorImpact", [] { return Boom(0.8f, 60, 151); }},
      {"meteorImpact2", [] { return Boom(0.7f, 72, 161); }},
      {"explosion", [] { return Boom(1.3f, 48, 171); }},
      {"hordeStart", [] { return Horn(false); }},
      {"hordeDefeat", [] { return Horn(true); }},
      {"win", Win},
      {"loss", Loss},
      {"reward", Reward},
      {"coin", Coin},
      {"energyWarning", EnergyWarning},
      {"click", Click},
      {"place", Place},
  };
  return recipes;
}

}  // namespace

const std::vector<std::string>& SoundRecipes::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, make] : Recipes()) n.push_back(name);
    return n;
  }();
  return names;
}

// Every call runs the recipe again and gives the caller a new buffer; the caching is done in
// Sounds.
std::optional<std::vector<float>> SoundRecipes::Make(std::string_view name) {
  const auto found = Recipes().find(name);
  if (found == Recipes().end()) return std::nullopt;
  return found->second();
}

}  // namespace art
