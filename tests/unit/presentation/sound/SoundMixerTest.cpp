/*
 * Checks the rules by which the mixer grants a voice. Time and frame number are passed in, so no
 * engine or audio device is needed. Admit answers with the gain to play at, or 0 for a refusal,
 * and counts an admitted voice until its duration has passed. Limits apply per clip and frame, per
 * clip, to the Crowd and World sounds together, and to all voices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "presentation/sound/SoundMixer.h"

using VellTemplate::SoundMixer;
using VellTemplate::SoundPriority;

namespace {

struct Request {
  const char* sound;
  SoundPriority priority;
  double now;
  long frame;
  float gain;  // 0: refused
};

}  // namespace

TEST(SoundMixer, AdmitsWithinTheLimitsOfOneSound) {
  // One clip, 1 s long: one start per frame, at most four at a time, each quieter.
  const Request requests[] = {
      {"shatter", SoundPriority::Crowd, 0.00, 1, 1.0f},
      {"shatter", SoundPriority::Crowd, 0.00, 1, 0.0f},  // same clip, same frame
      {"splash", SoundPriority::Crowd, 0.00, 1, 1.0f},   // another clip is no repeat
      {"shatter", SoundPriority::Crowd, 0.02, 2, 1.0f / std::sqrt(2.0f)},
      {"shatter", SoundPriority::World, 0.03, 3, 1.0f / std::sqrt(3.0f)},
      {"shatter", SoundPriority::Crowd, 0.05, 4, 0.5f},
      {"shatter", SoundPriority::Crowd, 0.07, 5, 0.0f},  // four already sound
      {"shatter", SoundPriority::Player, 0.07, 5, 1.0f / std::sqrt(5.0f)},  // the player's own is never held back
      {"shatter", SoundPriority::Crowd, 1.04, 60, 1.0f / std::sqrt(3.0f)},  // the first three have ended
  };
  // One mixer takes all rows in turn, so each result depends on the rows before it. The gain is 1
  // divided by the square root of the clip's voices, the new one included: the fourth gets 0.5. By
  // 1.04 s the voices from 0.00, 0.02 and 0.03 have ended and two remain, so the newcomer is the
  // third.
  SoundMixer mixer;
  for (const Request& r : requests)
    EXPECT_FLOAT_EQ(mixer.Admit(r.sound, 1.0, r.priority, r.now, r.frame), r.gain) << r.sound << " at frame " << r.frame;
}

TEST(SoundMixer, KeepsRoomForThePlayersOwnSounds) {
  SoundMixer mixer;
  // Each name is different and each sound lasts 5 s, so neither the limits per clip nor an ending
  // voice can affect the shared budget being filled.
  for (std::size_t i = 0; i < SoundMixer::kSharedVoices; ++i)
    ASSERT_GT(mixer.Admit("enemy" + std::to_string(i), 5.0, SoundPriority::Crowd, 0, 1), 0);
  EXPECT_EQ(mixer.Admit("guardShot", 5.0, SoundPriority::World, 0, 1), 0) << "world sounds share the crowd's budget";
  EXPECT_EQ(mixer.Admit("enemyLate", 5.0, SoundPriority::Crowd, 0, 2), 0);
  // Only the part between the shared and the full budget is left, and Player sounds alone may use
  // it.
  for (std::size_t i = SoundMixer::kSharedVoices; i < SoundMixer::kMaxVoices; ++i)
    EXPECT_GT(mixer.Admit("dig" + std::to_string(i), 5.0, SoundPriority::Player, 0, 2), 0);
  EXPECT_EQ(mixer.Admit("digTooMany", 5.0, SoundPriority::Player, 0, 2), 0) << "the whole budget is spent";
  EXPECT_EQ(mixer.VoiceCount(0), SoundMixer::kMaxVoices);
  // A voice that started at 0 and lasts 5 s no longer counts at exactly 5.0, so its place is free
  // at that instant.
  EXPECT_EQ(mixer.VoiceCount(5.0), 0u) << "every voice has ended";
  EXPECT_GT(mixer.Admit("enemyAfter", 5.0, SoundPriority::Crowd, 5.0, 400), 0);
}

TEST(SoundMixer, CountsTheStartsAndRefusalsOfTheCurrentFrameOnly) {
  SoundMixer mixer;
  for (int i = 0; i < 30; ++i) mixer.Admit("shatter", 0.5, SoundPriority::Crowd, 0, 7);
  EXPECT_EQ(mixer.StartedInFrame(7), 1u);
  EXPECT_EQ(mixer.RefusedInFrame(7), 29u);
  // Asking about a frame without requests gives 0, not the count left from frame 7.
  EXPECT_EQ(mixer.StartedInFrame(8), 0u);
}
