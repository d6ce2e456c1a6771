/*
 * Checks how raw samples become a clip: length from frames and rate, conversion of floats to 16
 * bits, and refusal of unusable formats. The log is shared by the whole program, so a test that
 * counts warnings clears it first.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include "AudioFixture.h"

using namespace audiotest;
using engine::AudioClip;

TEST(AudioClip, LengthComesFromFramesAndRate) {
  struct Case {
    std::size_t samples;
    int channels;
    int rate;
    double seconds;
  };
  // Samples count across channels: 44100 stereo samples are 22050 frames, which last 0.5 s at
  // 44100 Hz.
  const Case cases[] = {{44100, 1, 44100, 1.0}, {44100, 2, 44100, 0.5}, {300, 1, 600, 0.5}, {0, 2, 22050, 0.0}};
  for (const Case& c : cases) {
    auto clip = AudioClip::FromPcm16("c", std::vector<std::int16_t>(c.samples), c.channels, c.rate);
    EXPECT_DOUBLE_EQ(clip->Length(), c.seconds) << c.samples << " samples, " << c.channels << " channels";
    EXPECT_EQ(clip->IsEmpty(), c.seconds == 0);
  }
}

TEST(AudioClip, FloatSamplesAreClippedAndBrokenOnesSilenced) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  const std::vector<float> in{0.0f, 0.5f, 1.5f, -2.0f, std::nanf(""), INFINITY};
  auto clip = AudioClip::FromFloat("blip", in, 1, 8000);
  // Full scale is 32767, so 0.5 gives 16383.5 and rounds to 16384. Out-of-range values stop at
  // ±32767, while NaN and infinity become 0 and share one warning.
  EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0, 16384, 32767, -32767, 0, 0}));
  EXPECT_EQ(Warnings("2 samples were not numbers"), 1u);
}

TEST(AudioClip, BadFormatsAreReportedAndGiveSafeClips) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  EXPECT_TRUE(AudioClip::FromPcm16("surround", std::vector<std::int16_t>(600), 6, 48000)->IsEmpty());
  EXPECT_TRUE(AudioClip::FromPcm16("norate", std::vector<std::int16_t>(600), 1, 0)->IsEmpty());
  EXPECT_EQ(Warnings("\"surround\": 6 channels"), 1u);
  EXPECT_EQ(Warnings("\"norate\": sample rate 0"), 1u);

  auto odd = AudioClip::FromPcm16("odd", std::vector<std::int16_t>(7), 2, 1000);
  // 7 / 2 leaves 3 whole frames.
  EXPECT_EQ(odd->FrameCount(), 3u) << "a half frame at the end is dropped";
  EXPECT_EQ(Warnings("\"odd\": 7 samples"), 1u);
}
