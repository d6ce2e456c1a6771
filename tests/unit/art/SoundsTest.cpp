#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "art/sounds/Sounds.h"
#include "engine/core/Log.h"

namespace {

struct Level {
  float peak = 0;      // share of full scale
  float loudest = 0;   // RMS of the loudest 50 ms
  int fullScaleRun = 0;  // longest run of samples at or near full scale
};

Level Measure(const engine::AudioClip& clip) {
  Level l;
  const auto& s = clip.Samples();
  const std::size_t window = static_cast<std::size_t>(clip.SampleRate() / 20);
  double sum = 0, best = 0;
  int run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float v = static_cast<float>(s[i]) / 32767.0f;
    l.peak = std::max(l.peak, std::abs(v));
    run = std::abs(v) > 0.98f ? run + 1 : 0;
    l.fullScaleRun = std::max(l.fullScaleRun, run);
    sum += static_cast<double>(v) * v;
    if (i >= window) sum -= std::pow(static_cast<double>(s[i - window]) / 32767.0, 2);
    best = std::max(best, sum);
  }
  l.loudest = static_cast<float>(std::sqrt(best / static_cast<double>(std::min(window, s.size()))));
  return l;
}

bool IsMusic(const std::string& name) {
  const auto& music = art::Sounds::MusicNames();
  return std::find(music.begin(), music.end(), name) != music.end();
}

}  // namespace

// Every sound is audible, free of clipping, and as loud as the others: none startles.
TEST(Sounds, EveryClipSoundsUnclippedAndLevelled) {
  engine::Log::SetEcho(false);
  EXPECT_GE(art::Sounds::MusicNames().size(), 3u);
  for (const std::string& name : art::Sounds::Names()) {
    const auto clip = art::Sounds::Get(name);
    ASSERT_NE(clip, nullptr) << name;
    ASSERT_FALSE(clip->IsEmpty()) << name;
    EXPECT_EQ(clip->Name(), name);
    const Level l = Measure(*clip);
    EXPECT_LT(l.peak, 0.95f) << name << " reaches full scale";
    EXPECT_EQ(l.fullScaleRun, 0) << name << " clips";
    const float target = IsMusic(name) ? art::Sounds::kMusicLoudness : art::Sounds::kEffectLoudness;
    // Within 3 dB of the level the rest of the game's sounds are at.
    EXPECT_GT(l.loudest, target * 0.7f) << name << " is too quiet";
    EXPECT_LT(l.loudest, target * 1.41f) << name << " is too loud";
    if (IsMusic(name)) {
      EXPECT_GT(clip->Length(), 10.0) << name;
    } else {
      EXPECT_LT(clip->Length(), 5.0) << name;
    }
  }
}

TEST(Sounds, NamedSoundsOfTheGameExist) {
  for (const char* name : {"dig", "freeze", "shot", "hit", "splash", "shatter", "bossGrowl", "bossFootstep", "bossDeath",
                           "lavaHit", "lavaRoll", "aircraftEngine", "launcherReady", "launcherRaise", "launcherFire",
                           "meteorImpact", "hordeStart", "hordeDefeat", "win", "loss", "reward", "energyWarning"}) {
    const auto& names = art::Sounds::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

// Music loops play end to start without a click: the jump across the seam is no bigger than the
// sample-to-sample steps inside the music.
TEST(Sounds, MusicLoopsJoinWithoutASeam) {
  for (const std::string& name : art::Sounds::MusicNames()) {
    const auto& s = art::Sounds::Get(name)->Samples();
    ASSERT_GT(s.size(), 100u);
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name;
  }
}

TEST(Sounds, ClipsAreMadeTheSameEveryTime) {
  const auto first = art::Sounds::Get("shatter");
  art::Sounds::Clear();
  const auto again = art::Sounds::Get("shatter");
  EXPECT_NE(first.get(), again.get());
  EXPECT_EQ(first->Samples(), again->Samples());
}

TEST(Sounds, UnknownNamesGiveAnEmptyClipAndAReport) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  const auto clip = art::Sounds::Get("trumpet");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->IsEmpty());
  art::Sounds::Get("trumpet");
  EXPECT_EQ(engine::Log::Count("no sound named \"trumpet\""), 1u);
}
