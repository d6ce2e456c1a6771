/*
 * Builds three looping pieces from data and mixes each into one float buffer. A builder function
 * fills a Song with tempo, chords and lead notes; Render sizes the buffer to the length of the
 * bars, then Drums, Bass, Harmony and Lead add their notes to it. The last three ask Synth::Add to
 * wrap, so a note that outlasts the final bar sounds on at the start of the loop. Score times are
 * counted in beats and become seconds through Beat.
 */
#include "art/sounds/MusicComposer.h"

#include <array>
#include <cmath>

#include "art/sounds/Synth.h"

namespace art {
namespace {

using Shape = Synth::Shape;
using Note = Synth::Note;
using Env = Synth::Envelope;
using Samples = std::vector<float>;

// Twelve equal steps to each doubling around note 69: 57 gives 220 Hz, and the chord root 45 gives
// 110 Hz. Fractions work too, which Harmony uses to detune.
float Midi(float note) { return 440.0f * std::exp2((note - 69) / 12); }

// A chord as its root note and whether it is minor.
struct Chord {
  int root;  // midi note of the bass root
  bool minor;
};

// Render takes the loop's length from bars alone, at four beats a bar, so a lead has to be written
// to fit: eight bars give 32 beats.
struct Song {
  float bpm = 120;
  std::vector<Chord> bars;
  // The lead, as (beat, length in beats, midi note) over the whole loop; a note of 0 is a rest.
  std::vector<std::array<float, 3>> lead;
  bool drums = true;
  bool gallop = false;  // bass in eighth-sixteenth-sixteenth
  bool plucked = false;  // arpeggiated chords instead of a held pad
  Shape leadShape = Shape::Square;
};

float Beat(const Song& song) { return 60.0f / song.bpm; }

void Drums(Samples& s, const Song& song) {
  const float beat = Beat(song);
  const int beats = static_cast<int>(song.bars.size()) * 4;
  for (int b = 0; b < beats; ++b) {
    const float at = beat * static_cast<float>(b);
    const int inBar = b % 4;
    // True in the fourth bar of each group of four: beat 12 gives 12 / 4 % 4 = 3. The extra kick
    // and the tom fill depend on it.
    const bool lastBar = b / 4 % 4 == 3;
    if (inBar == 0 || inBar == 2 || (lastBar && inBar == 3))
      Synth::Add(s, Note{.start = at, .length = 0.28f, .frequency = 150, .endFrequency = 42, .shape = Shape::Sine,
                         .gain = 0.9f, .envelope = Env{0.002f, 0.07f, 0.03f}});
    if (inBar == 1 || inBar == 3) {
      Synth::AddBand(s, Note{.start = at, .length = 0.2f, .gain = 0.5f, .envelope = Env{0.002f, 0.045f, 0.03f},
                             .seed = 700 + static_cast<std::uint32_t>(b)},
                     1900, 0.8f);
      Synth::Add(s, Note{.start = at, .length = 0.1f, .frequency = 200, .endFrequency = 160, .shape = Shape::Triangle,
                         .gain = 0.25f, .envelope = Env{0.002f, 0.03f, 0.02f}});
    }
    for (int half = 0; half < 2; ++half)
      Synth::AddBand(s, Note{.start = at + beat * 0.5f * static_cast<float>(half), .length = half ? 0.09f : 0.05f,
                             .gain = half ? 0.22f : 0.15f, .envelope = Env{0.001f, half ? 0.03f : 0.012f, 0.01f},
                             .seed = 900 + static_cast<std::uint32_t>(b * 2 + half)},
                     8500, 1.5f);
    if (lastBar && inBar == 3 && song.gallop)
      for (int k = 0; k < 3; ++k)
        Synth::Add(s, Note{.start = at + beat * 0.25f * static_cast<float>(k + 1), .length = 0.22f,
                           .frequency = 150 - 25 * static_cast<float>(k), .endFrequency = 70, .shape = Shape::Sine,
                           .gain = 0.6f, .envelope = Env{0.002f, 0.06f, 0.03f}});
  }
}

void Bass(Samples& s, const Song& song) {
  const float beat = Beat(song);
  for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
    const Chord c = song.bars[bar];
    const float barStart = beat * 4 * static_cast<float>(bar);
    const int steps = song.gallop ? 12 : 8;
    for (int i = 0; i < steps; ++i) {
      float at, length;
      if (song.gallop) {
        const int group = i / 3, k = i % 3;
        // i = 4 gives group 1 and k = 1, so the note starts 1.5 beats into the bar. The lengths
        // stop a little short of the next note.
        at = barStart + beat * (static_cast<float>(group) + (k == 0 ? 0.0f : k == 1 ? 0.5f : 0.75f));
        length = beat * (k == 0 ? 0.45f : 0.22f);
      } else {
        at = barStart + beat * 0.5f * static_cast<float>(i);
        length = beat * 0.45f;
      }
      // Without the gallop, steps 2 and 6 jump up an octave; they fall on the bar's second and
      // fourth beats.
      const float note = static_cast<float>(c.root) + (i % 4 == 2 && !song.gallop ? 12.0f : 0.0f);
      Synth::Add(s, Note{.start = at, .length = length, .frequency = Midi(note), .shape = Shape::Saw,
                         .gain = song.plucked ? 0.22f : 0.32f, .envelope = Env{0.004f, 0.12f, 0.03f}, .cutoff = 600, .endCutoff = 300},
                 true);
    }
  }
}

void Harmony(Samples& s, const Song& song) {
  const float beat = Beat(song);
  for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
    const Chord c = song.bars[bar];
    const float barStart = beat * 4 * static_cast<float>(bar);
    const float third = c.minor ? 3.0f : 4.0f;
    const float tones[3] = {0, third, 7};
    const float root = static_cast<float>(c.root) + 12;
    if (song.plucked) {
      // Indexes into tones, one for each eighth note; the second four sound an octave up. Notes
      // last 1.2 beats and so ring over one another. The last, begun at beat 3.5, runs 0.7 beats
      // into the next bar.
      const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      for (int i = 0; i < 8; ++i) {
        const float note = root + tones[order[i]] + (i >= 4 ? 12.0f : 0.0f);
        Synth::Add(s, Note{.start = barStart + beat * 0.5f * static_cast<float>(i), .length = beat * 1.2f, .frequency = Midi(note),
                           .shape = Shape::Triangle, .gain = 0.2f, .envelope = Env{0.003f, beat * 0.35f, 0.05f}},
                   true);
      }
    }
    // The held pad plays in both modes and is merely softer beneath plucked notes. Each tone is
    // two saws 0.12 semitones apart, whose slow beating thickens the sound.
    for (float t : tones)
      for (float detune : {-0.06f, 0.06f})
        Synth::Add(s, Note{.start = barStart, .length = beat * 4, .frequency = Midi(root + t + detune), .shape = Shape::Saw,
                           .gain = song.plucked ? 0.035f : 0.05f, .envelope = Env{beat * 0.6f, 0, beat * 0.8f}, .cutoff = 1100},
                   true);
  }
}

void Lead(Samples& s, const Song& song) {
  const float beat = Beat(song);
  for (const auto& [at, length, note] : song.lead) {
    if (note <= 0) continue;
    // The sine lead is voiced as a bell: it halves every 0.8 beats, has no vibrato or filter, and
    // gets a faint partial an octave up. Other shapes hold their level, since a half-life of 0
    // means no decay.
    const bool bell = song.leadShape == Shape::Sine;
    Synth::Add(s, Note{.start = beat * at, .length = beat * length, .frequency = Midi(note), .shape = song.leadShape,
                       .gain = bell ? 0.2f : 0.12f, .envelope = Env{0.01f, bell ? beat * 0.8f : 0, 0.06f},
                       .vibratoDepth = bell ? 0 : 0.008f, .vibratoRate = 5.5f, .cutoff = bell ? 0.0f : 2600.0f},
               true);
    if (bell)
      Synth::Add(s, Note{.start = beat * at, .length = beat * length, .frequency = Midi(note + 12), .shape = Shape::Sine,
                         .gain = 0.05f, .envelope = Env{0.005f, beat * 0.4f, 0.06f}},
                 true);
  }
}

Song BattleOne() {
  Song song;
  song.bpm = 124;
  song.bars = {{45, true}, {41, false}, {48, false}, {43, false}, {45, true}, {41, false}, {43, false}, {40, false}};
  // A minor, a call over two bars and its answer.
  const float motif[][3] = {{0, 1, 69}, {1, 0.5f, 72}, {1.5f, 0.5f, 74}, {2, 1, 76}, {3, 1, 74},
                            {4, 1.5f, 72}, {5.5f, 0.5f, 74}, {6, 2, 69}};
  // Four passes of the eight-beat motif fill the 32 beats. The later two lift the first bar by
  // seven semitones, so 69 becomes 76.
  for (int half = 0; half < 4; ++half)
    for (const auto& n : motif) {
      float note = n[2];
      // The closing note changes to fit the chord beneath: 71 is the third of the major chord on
      // 43, and 68 the third of the one on 40.
      if (half == 1 && n[0] >= 6) note = 71;
      if (half == 3 && n[0] >= 6) note = 68;
      if (half >= 2) note += (n[0] < 4 ? 7 : 0);
      song.lead.push_back({n[0] + 8.0f * static_cast<float>(half), n[1], note});
    }
  return song;
}

Song BattleTwo() {
  Song song;
  song.bpm = 136;
  song.gallop = true;
  song.bars = {{38, true}, {46, false}, {48, false}, {45, false}, {38, true}, {46, false}, {43, true}, {45, false}};
  const float riff[][3] = {{0, 0.5f, 74}, {0.5f, 0.5f, 77}, {1, 0.5f, 81}, {1.5f, 0.5f, 77},
                           {2, 0.75f, 79}, {2.75f, 0.25f, 77}, {3, 1, 76}};
  for (int bar = 0; bar < 8; ++bar)
    for (const auto& n : riff) {
      // Moves the riff with the chords: its opening 74 becomes 70 over root 46, 72 over 48 and 69
      // over 45, each two octaves above the root.
      const float shift = bar % 4 == 1 ? -4.0f : bar % 4 == 2 ? -2.0f : bar % 4 == 3 ? -5.0f : 0.0f;
      song.lead.push_back({n[0] + 4.0f * static_cast<float>(bar), n[1], n[2] + shift});
    }
  return song;
}

Song Menu() {
  Song song;
  song.bpm = 96;
  song.drums = false;
  song.plucked = true;
  song.leadShape = Shape::Sine;
  song.bars = {{48, false}, {45, true}, {41, false}, {43, false}, {48, false}, {45, true}, {50, true}, {43, false}};
  const float tune[][3] = {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 2, 72}, {4, 1, 72}, {5, 1, 74}, {6, 2, 76},
                           {8, 1.5f, 77}, {9.5f, 0.5f, 76}, {10, 2, 74}, {12, 1, 71}, {13, 1, 72}, {14, 2, 74}};
  for (int half = 0; half < 2; ++half)
    for (const auto& n : tune) {
      float note = n[2];
      if (half == 1 && n[0] >= 14) note = 79;
      song.lead.push_back({n[0] + 16.0f * static_cast<float>(half), n[1], note});
    }
  return song;
}

// The parts simply add up, and nothing here limits the sum; Sounds levels the result afterwards.
Samples Render(const Song& song) {
  Samples s = Synth::Buffer(Beat(song) * 4 * static_cast<float>(song.bars.size()));
  if (song.drums) Drums(s, song);
  Bass(s, song);
  Harmony(s, song);
  Lead(s, song);
  return s;
}

}  // namespace

// Has to list the same names that Make accepts, because Sounds builds its own list from it.
const std::vector<std::string>& MusicComposer::Names() {
  static const std::vector<std::string> names = {"musicBattle1", "musicBattle2", "musicMenu"};
  return names;
}

std::optional<std::vector<float>> MusicComposer::Make(std::string_view name) {
  if (name == "musicBattle1") return Render(BattleOne());
  if (name == "musicBattle2") return Render(BattleTwo());
  if (name == "musicMenu") return Render(Menu());
  return std::nullopt;
}

}  // namespace art
