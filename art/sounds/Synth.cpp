/*
 * Makes and mixes sound as float samples. Add picks the Render made for the note's shape, and
 * Render steps pitch, filter and envelope sample by sample, adding into the buffer; AddBand gets
 * its noise from Add and filters it into a band. Because both add, a buffer can take layers in any
 * order. Level and Fade rewrite the buffer in place and so belong after the mixing.
 */
#include "art/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "art/Rng.h"

namespace art {
namespace {

constexpr int kTableSize = 2048;

// One entry more than the table size, so that Sine can read t[i + 1] when i is 2047.
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[i] = static_cast<float>(std::sin(glm::two_pi<double>() * i / kTableSize));
    return t;
  }();
  return table;
}

// The correction that takes the alias out of a saw's or square's jump (polyBLEP).
float Blep(float t, float dt) {
  // t is the place in the cycle and dt the part of a cycle that one sample covers; only samples
  // within one step of the jump are bent. At t = 0 the result is -1, so the saw gives 0 there
  // instead of -1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

float Wave(Synth::Shape shape, float phase, float dt, Rng& rng) {
  switch (shape) {
    case Synth::Shape::Sine: return Synth::Sine(phase);
    case Synth::Shape::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
    case Synth::Shape::Saw: return 2 * phase - 1 - Blep(phase, dt);
    case Synth::Shape::Square: {
      float v = phase < 0.5f ? 1.0f : -1.0f;
      v += Blep(phase, dt);
      // The square also jumps down at half a cycle; shifting by 0.5 brings that jump to 0, where
      // Blep looks for it.
      float shifted = phase + 0.5f;
      if (shifted >= 1) shifted -= 1;
      return v - Blep(shifted, dt);
    }
    case Synth::Shape::Noise: return rng.Signed();
  }
  return 0;
}

}  // namespace

std::size_t Synth::Frames(float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(kRate) + 0.5f);
}

// The phase counts turns, and whole turns are dropped: 0.25 and 1.25 both read entry 512, which is
// 1.
float Synth::Sine(float phase) {
  const float x = (phase - std::floor(phase)) * kTableSize;
  const int i = static_cast<int>(x);
  const float f = x - static_cast<float>(i);
  const auto& t = SineTable();
  return t[i] + (t[i + 1] - t[i]) * f;
}

float Synth::Envelop(const Envelope& e, float t, float length) {
  if (t < 0 || t > length) return 0;
  float g = e.attack > 0 ? std::min(t / e.attack, 1.0f) : 1.0f;
  // The decay counts from the end of the attack: 0.4 s past it, a half-life of 0.2 s leaves a
  // quarter.
  if (e.halfLife > 0) g *= std::exp2(-std::max(t - e.attack, 0.0f) / e.halfLife);
  if (e.release > 0 && t > length - e.release) g *= std::max(length - t, 0.0f) / e.release;
  return g;
}

namespace {

// The inner loop of a note, made once per wave shape so that the shape is fixed in it.
template <Synth::Shape kShape>
void Render(std::vector<float>& out, const Synth::Note& n, bool wrap) {
  const std::size_t first = Synth::Frames(n.start), count = Synth::Frames(n.length);
  if (count == 0) return;
  const float dtSeconds = 1.0f / static_cast<float>(Synth::kRate);
  const Synth::Envelope& e = n.envelope;
  // Everything that changes smoothly over the note is stepped by multiplication per sample.
  const float freqStep = n.endFrequency > 0 ? std::exp2(std::log2(n.endFrequency / n.frequency) / count) : 1.0f;
  const bool cutSweeps = n.endCutoff > 0 && n.cutoff > 0;
  const float cutStep = cutSweeps ? std::exp2(std::log2(n.endCutoff / n.cutoff) / count) : 1.0f;
  const float decayStep = e.halfLife > 0 ? std::exp2(-dtSeconds / e.halfLife) : 1.0f;
  const std::size_t attackEnd = Synth::Frames(e.attack), releaseStart = count - std::min(count, Synth::Frames(e.release));
  const float vibratoStep = n.vibratoRate * dtSeconds;
  const float attackScale = attackEnd ? 1.0f / static_cast<float>(attackEnd) : 0.0f;
  const float releaseScale = count > releaseStart ? 1.0f / static_cast<float>(count - releaseStart) : 0.0f;
  Rng rng(n.seed);
  float phase = 0, low = 0, f = n.frequency, cut = n.cutoff, decay = 1, vibrato = 0;
  auto coefficient = [dtSeconds](float c) {
    const float w = glm::two_pi<float>() * c * dtSeconds;
    // Stays below 1 for a positive cutoff, so the filter closes in on its input without
    // overshooting; w = 1 gives 0.5.
    return w / (1 + w);
  };
  float k = n.cutoff > 0 ? coefficient(n.cutoff) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = first + i;
    // With a buffer of 1000 frames, wrapping puts frame 1003 at 3; without it the rest of the note
    // is dropped.
    if (at >= out.size()) {
      if (!wrap) break;
      at %= out.size();
    }
    const float fi = n.vibratoDepth > 0 ? f * (1 + n.vibratoDepth * Synth::Sine(vibrato)) : f;
    const float dt = fi * dtSeconds;
    float v;
    if constexpr (kShape == Synth::Shape::Sine) v = Synth::Sine(phase);
    else if constexpr (kShape == Synth::Shape::Triangle) v = 4 * std::abs(phase - 0.5f) - 1;
    else if constexpr (kShape == Synth::Shape::Noise) v = rng.Signed();
    else v = Wave(kShape, phase, dt, rng);
    phase += dt;
    if (phase >= 1) phase -= std::floor(phase);
    if (n.cutoff > 0) {
      if (cutSweeps) {
        k = coefficient(cut);
        cut *= cutStep;
      }
      low += k * (v - low);
      v = low;
    }
    float g = decay;
    if (i < attackEnd) g *= static_cast<float>(i) * attackScale;
    else decay *= decayStep;
    if (i >= releaseStart) g *= static_cast<float>(count - i) * releaseScale;
    out[at] += v * n.gain * g;
    f *= freqStep;
    vibrato += vibratoStep;
  }
}

}  // namespace

void Synth::Add(std::vector<float>& out, const Note& n, bool wrap) {
  // Wrapping takes a remainder by the buffer's size, and the pitch step takes the logarithm of a
  // frequency ratio, so neither may be zero. The test comes before the shape is looked at, so
  // noise needs a positive frequency too.
  if (out.empty() || n.length <= 0 || n.frequency <= 0) return;
  switch (n.shape) {
    case Shape::Sine: Render<Shape::Sine>(out, n, wrap); break;
    case Shape::Triangle: Render<Shape::Triangle>(out, n, wrap); break;
    case Shape::Saw: Render<Shape::Saw>(out, n, wrap); break;
    case Shape::Square: Render<Shape::Square>(out, n, wrap); break;
    case Shape::Noise: Render<Shape::Noise>(out, n, wrap); break;
  }
}

void Synth::AddBand(std::vector<float>& out, Note n, float centre, float q) {
  // A two-pole resonator over white noise, scaled to keep its level near the note's gain.
  std::vector<float> noise(Frames(n.length), 0.0f);
  Note raw = n;
  // The noise is rendered from 0, at full gain and unfiltered, because the start, the gain and the
  // filter are applied in the loop below. The envelope is kept, so it shapes the noise before the
  // filter.
  raw.start = 0;
  raw.shape = Shape::Noise;
  raw.gain = 1;
  raw.cutoff = 0;
  Add(noise, raw);
  const float w = glm::two_pi<float>() * centre / static_cast<float>(kRate);
  const float alpha = std::sin(w) / (2 * q);
  const float b0 = alpha, a0 = 1 + alpha, a1 = -2 * std::cos(w), a2 = 1 - alpha;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  const std::size_t first = Frames(n.start);
  // A higher q passes a narrower band and so less noise; the root of q makes up for it.
  const float makeUp = std::sqrt(q) * 1.4f;
  for (std::size_t i = 0; i < noise.size() && first + i < out.size(); ++i) {
    const float x = noise[i];
    const float y = (b0 * x - b0 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    out[first + i] += y * n.gain * makeUp;
  }
}

float Synth::LoudestRms(const std::vector<float>& s, float window) {
  const std::size_t w = std::max<std::size_t>(Frames(window), 1);
  if (s.empty()) return 0;
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= w) sum -= static_cast<double>(s[i - w]) * s[i - w];
    best = std::max(best, sum);
  }
  // A clip shorter than the window is averaged over its own length.
  return static_cast<float>(std::sqrt(std::max(best, 0.0) / static_cast<double>(std::min(w, s.size()))));
}

float Synth::Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

void Synth::Level(std::vector<float>& s, float rms, float ceiling) {
  const float loudest = LoudestRms(s);
  // Silence is left as it is, since no gain could bring it to the wanted level.
  if (loudest <= 1e-9f) return;
  const float gain = rms / loudest;
  // Above the knee, peaks bend smoothly towards the ceiling instead of clipping.
  const float knee = ceiling * 0.7f, room = ceiling - knee;
  for (float& v : s) {
    float x = v * gain;
    const float a = std::abs(x);
    // With a ceiling of 0.89 the knee is at 0.623: a peak scaled to 1.0 comes out near 0.86, and
    // samples up to the knee pass unbent.
    if (a > knee) x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
    v = x;
  }
}

void Synth::Fade(std::vector<float>& s, float in, float out) {
  const std::size_t a = std::min(Frames(in), s.size()), b = std::min(Frames(out), s.size());
  // Both ramps are linear and begin at 0, so the outermost samples become silent.
  for (std::size_t i = 0; i < a; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(a);
  for (std::size_t i = 0; i < b; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(b);
}

}  // namespace art
