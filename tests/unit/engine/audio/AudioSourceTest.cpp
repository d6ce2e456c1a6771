/*
 * Drives a source through play, pause, seek, loop and one-shots, and checks both what the source
 * reports and what reaches the backend. Time moves through Frames(), with 60 frames to a second,
 * so clip lengths turn into exact frame counts. Tests that look at gains, offsets or pause flags
 * install the recorder first; its voice ids then follow the order in which sounds were started.
 */
#include "AudioFixture.h"
#include "engine/core/Time.h"

using namespace audiotest;

TEST(AudioSource, TimeRunsInRealTimeUntilTheClipEnds) {
  AudioWorld w;
  w.source->SetClip(Tone("hit", 1.0));
  w.source->Play();
  EXPECT_TRUE(w.source->IsPlaying());
  EXPECT_EQ(w.source->Time(), 0.0);
  w.Frames(15);
  engine::Time::SetTimeScale(0);  // a paused game does not pause sounds
  w.Frames(15);
  EXPECT_NEAR(w.source->Time(), 0.5, 1e-6);
  // 59 of the clip's 60 frames have now passed, so the next one ends it.
  w.Frames(29);
  EXPECT_TRUE(w.source->IsPlaying());
  w.Frames(1);
  EXPECT_FALSE(w.source->IsPlaying());
  EXPECT_EQ(w.source->Time(), 0.0);
  EXPECT_EQ(w.System().Backend().VoiceCount(), 0u) << "an ended voice is given back";
}

// A clip lasts its length divided by the pitch: 1 s at pitch 2 takes 0.5 s, or 30 frames, and at
// pitch 0.5 it takes 120. Checking one frame before the end and again at the end pins the exact
// frame.
TEST(AudioSource, PitchScalesHowLongAClipSounds) {
  const struct {
    float pitch;
    int frames;  // frames until a 1 s clip has ended
  } cases[] = {{1.0f, 60}, {2.0f, 30}, {0.5f, 120}};
  for (const auto& c : cases) {
    AudioWorld w;
    w.source->SetPitch(c.pitch);
    w.source->SetClip(Tone("engine", 1.0));
    w.source->Play();
    w.Frames(c.frames - 1);
    EXPECT_TRUE(w.source->IsPlaying()) << "pitch " << c.pitch;
    w.Frames(1);
    EXPECT_FALSE(w.source->IsPlaying()) << "pitch " << c.pitch;
  }
}

TEST(AudioSource, LoopWrapsTimeAndEndsThePassOnceSwitchedOff) {
  AudioWorld w;
  w.source->SetClip(Tone("music", 1.0));
  w.source->SetLoop(true);
  w.source->Play();
  // 150 frames are 2.5 s: two full passes and half of a third, so the time wraps to 0.5.
  w.Frames(150);
  EXPECT_TRUE(w.source->IsPlaying());
  EXPECT_NEAR(w.source->Time(), 0.5, 1e-5);
  w.source->SetLoop(false);
  // Half a pass, or 30 frames, is left once looping is off. The checks fall after 29 and 31
  // frames, so rounding in the wrapped time cannot decide the result.
  w.Frames(29);
  EXPECT_TRUE(w.source->IsPlaying());
  w.Frames(2);
  EXPECT_FALSE(w.source->IsPlaying());
}

TEST(AudioSource, OneShotsOverlapAndKeepTheSourcePlayingUntilTheLongestEnds) {
  AudioWorld w;
  RecordingBackend& rec = w.Record();
  w.source->SetVolume(0.8f);
  // The source has no clip of its own here; a one-shot brings its own. The two become voices 1 and
  // 2.
  w.source->PlayOneShot(Tone("short", 0.5), 0.5f);
  w.source->PlayOneShot(Tone("long", 1.0));
  EXPECT_EQ(w.source->OneShotCount(), 2u);
  ASSERT_EQ(rec.voices.size(), 2u);
  EXPECT_FLOAT_EQ(rec.voices.at(1).settings.gain, 0.4f) << "volume times the one-shot's scale";
  EXPECT_FLOAT_EQ(rec.voices.at(2).settings.gain, 0.8f);
  EXPECT_EQ(w.source->Time(), 0.0) << "one-shots do not move the source's own time";
  // 30 frames are 0.5 s, exactly the short clip's length. Its voice is given back while the long
  // one keeps the source playing.
  w.Frames(30);
  EXPECT_EQ(w.source->OneShotCount(), 1u);
  EXPECT_TRUE(w.source->IsPlaying());
  EXPECT_EQ(rec.voices.count(1), 0u);
  w.Frames(30);
  EXPECT_FALSE(w.source->IsPlaying());
  EXPECT_TRUE(rec.voices.empty());
}

TEST(AudioSource, OneShotsBeyondTheCapReplaceTheOldest) {
  AudioWorld w;
  RecordingBackend& rec = w.Record();
  auto clip = Tone("shot", 1.0);
  // Three more than the cap are started within one frame, so none can have ended by itself. Ids 1
  // to 3 must make room, which leaves 4 as the lowest key.
  for (std::size_t i = 0; i < engine::AudioSource::kMaxOneShots + 3; ++i) w.source->PlayOneShot(clip);
  EXPECT_EQ(w.source->OneShotCount(), engine::AudioSource::kMaxOneShots);
  EXPECT_EQ(rec.voices.size(), engine::AudioSource::kMaxOneShots);
  EXPECT_EQ(rec.voices.begin()->first, 4u) << "the three oldest were dropped";
}

TEST(AudioSource, StopPauseAndUnPause) {
  AudioWorld w;
  RecordingBackend& rec = w.Record();
  w.source->SetClip(Tone("music", 1.0));
  w.source->Play();
  w.source->PlayOneShot(Tone("blip", 0.5));
  // 12 frames are 0.2 s. The 0.5 s one-shot would run out during the 60 paused frames below if its
  // time went on.
  w.Frames(12);
  w.source->Pause();
  EXPECT_FALSE(w.source->IsPlaying());
  EXPECT_TRUE(w.source->IsPaused());
  for (const auto& [id, v] : rec.voices) EXPECT_TRUE(v.paused) << v.clip;
  w.Frames(60);
  EXPECT_NEAR(w.source->Time(), 0.2, 1e-6) << "paused voices stand still";
  EXPECT_EQ(w.source->OneShotCount(), 1u);
  w.source->UnPause();
  for (const auto& [id, v] : rec.voices) EXPECT_FALSE(v.paused) << v.clip;
  w.Frames(6);
  EXPECT_NEAR(w.source->Time(), 0.3, 1e-6);

  w.source->Pause();
  w.source->Play();
  EXPECT_TRUE(w.source->IsPlaying()) << "Play resumes a paused source and restarts its clip";
  EXPECT_EQ(w.source->Time(), 0.0);

  // Stop ends the one-shots along with the clip, whereas the Play above restarts just the clip.
  w.source->Stop();
  EXPECT_FALSE(w.source->IsPlaying());
  EXPECT_EQ(w.source->OneShotCount(), 0u);
  EXPECT_TRUE(rec.voices.empty());
}

TEST(AudioSource, SetTimeSeeksWhilePlayingAndSetsTheStartWhileStopped) {
  AudioWorld w;
  RecordingBackend& rec = w.Record();
  w.source->SetClip(Tone("music", 2.0));
  // No voice exists yet, so the time is kept and handed to the backend as the start offset by
  // Play.
  w.source->SetTime(1.5);
  w.source->Play();
  // Must stop the test on failure, because begin() of an empty map may not be dereferenced.
  ASSERT_EQ(rec.voices.size(), 1u);
  EXPECT_DOUBLE_EQ(rec.voices.begin()->second.startOffset, 1.5);
  w.source->SetTime(0.25);
  EXPECT_DOUBLE_EQ(rec.voices.begin()->second.startOffset, 0.25);
  EXPECT_DOUBLE_EQ(w.source->Time(), 0.25);
  // A time past the end is refused rather than clamped: the source stays at 0.25 and logs one
  // warning.
  w.source->SetTime(5);
  EXPECT_DOUBLE_EQ(w.source->Time(), 0.25);
  EXPECT_EQ(Warnings("time 5 s is outside the clip's 2 s"), 1u);
}

TEST(AudioSource, PlaysOnEnableAndStopsOnDisable) {
  AudioWorld w;
  w.source->SetClip(Tone("roar", 1.0));
  EXPECT_FALSE(w.source->IsPlaying()) << "setting a clip does not play it";
  // The source was enabled by the fixture before it had a clip. Turning the object off and on
  // enables it again, this time with something to play.
  w.object->SetActive(false);
  w.object->SetActive(true);
  EXPECT_TRUE(w.source->IsPlaying());
  w.Frames(30);
  w.object->SetActive(false);
  EXPECT_FALSE(w.source->IsPlaying());
  EXPECT_EQ(w.System().Backend().VoiceCount(), 0u);
  w.object->SetActive(true);
  EXPECT_TRUE(w.source->IsPlaying());
  EXPECT_EQ(w.source->Time(), 0.0) << "each activation plays from the start";

  w.source->SetPlayOnAwake(false);
  w.object->SetActive(false);
  w.object->SetActive(true);
  EXPECT_FALSE(w.source->IsPlaying());
}

// The clip is voice 1 and the one-shot voice 2. A change on the source must reach both at once,
// with the one-shot's own scale still applied: 0.6 * 0.5 = 0.3.
TEST(AudioSource, VolumeMuteAndPitchReachEveryVoice) {
  AudioWorld w;
  RecordingBackend& rec = w.Record();
  w.source->SetClip(Tone("music", 1.0));
  w.source->Play();
  w.source->PlayOneShot(Tone("blip", 1.0), 0.5f);
  w.source->SetVolume(0.6f);  // what a volume tween does every frame
  w.source->SetPitch(1.5f);
  EXPECT_FLOAT_EQ(rec.voices.at(1).settings.gain, 0.6f);
  EXPECT_FLOAT_EQ(rec.voices.at(2).settings.gain, 0.3f);
  EXPECT_FLOAT_EQ(rec.voices.at(2).settings.pitch, 1.5f);
  // Mute sends gain 0 but leaves the stored volume alone, and the voices keep running.
  w.source->SetMute(true);
  EXPECT_EQ(rec.voices.at(1).settings.gain, 0.0f);
  EXPECT_EQ(rec.voices.at(2).settings.gain, 0.0f);
  EXPECT_TRUE(w.source->IsPlaying()) << "muted voices go on";
  w.source->SetMute(false);
  // Clamped to 1, and the clamped value is what the voice receives.
  w.source->SetVolume(3.0f);
  EXPECT_EQ(w.source->Volume(), 1.0f);
  EXPECT_FLOAT_EQ(rec.voices.at(1).settings.gain, 1.0f);
}

TEST(AudioSource, MisuseIsReportedAndPlaysNothing) {
  AudioWorld w;
  w.source->Play();
  w.source->PlayOneShot(nullptr);
  EXPECT_FALSE(w.source->IsPlaying());
  EXPECT_EQ(Warnings("Play with no clip"), 1u);
  EXPECT_EQ(Warnings("PlayOneShot with no clip"), 1u);

  // A clip without samples is a valid object, so it gets a different warning from having no clip.
  w.source->SetClip(engine::AudioClip::FromPcm16("silence", {}, 1, 44100));
  w.source->Play();
  EXPECT_EQ(Warnings("the empty clip \"silence\""), 1u);

  w.source->SetClip(Tone("hit", 1.0));
  w.source->SetEnabled(false);
  w.source->Play();
  // The same mistake repeated adds no second line to the log.
  w.source->Play();
  EXPECT_FALSE(w.source->IsPlaying());
  EXPECT_EQ(Warnings("Play on a disabled or inactive source"), 1u);

  // Pitch divides the playing time, so 0 would make a clip endless; it is raised to 1/64 with a
  // warning.
  w.source->SetPitch(0);
  EXPECT_FLOAT_EQ(w.source->Pitch(), 1.0f / 64);
  // Not a number cannot be clamped, so the previous volume, 1, stays.
  w.source->SetVolume(std::nanf(""));
  EXPECT_EQ(w.source->Volume(), 1.0f);
  EXPECT_EQ(Warnings("pitch 0 is outside"), 1u);
  EXPECT_EQ(Warnings("is not a number; kept 1"), 1u);
}

TEST(Audio, MasterVolumeBelongsToTheRunningEngine) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  // With no engine there is nothing to hold the volume: the call warns and changes nothing, and
  // the getter answers 1.
  engine::Audio::SetMasterVolume(0.5f);
  EXPECT_EQ(Warnings("no engine runs"), 1u);
  EXPECT_EQ(engine::Audio::MasterVolume(), 1.0f);
  {
    AudioWorld w;
    RecordingBackend& rec = w.Record();
    // The recorder starts at -1, so 1 can come only from a call made while it was installed.
    EXPECT_EQ(rec.master, 1.0f) << "a new backend gets the current master volume";
    engine::Audio::SetMasterVolume(0.0f);  // what the web page's pause does
    EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
    EXPECT_EQ(rec.master, 0.0f);
    engine::Audio::SetMasterVolume(7.0f);
    EXPECT_EQ(engine::Audio::MasterVolume(), 1.0f);
  }
  AudioWorld next;
  EXPECT_EQ(engine::Audio::MasterVolume(), 1.0f) << "each engine starts at full volume";
}

TEST(AudioSystem, SwitchingBackendsCarriesPlayingVoicesOver) {
  AudioWorld w;
  w.source->SetClip(Tone("music", 2.0));
  w.source->SetLoop(true);
  w.source->Play();
  w.source->PlayOneShot(Tone("blip", 1.0));
  w.Frames(30);
  w.source->Pause();
  // Installed while both voices are paused at 0.5 s. The new backend numbers from 1 again, clip
  // first, so the sources must take over the new ids.
  RecordingBackend& rec = w.Record();
  ASSERT_EQ(rec.voices.size(), 2u);
  EXPECT_NEAR(rec.voices.at(1).startOffset, 0.5, 1e-6);
  EXPECT_TRUE(rec.voices.at(1).settings.loop);
  EXPECT_TRUE(rec.voices.at(1).paused);
  EXPECT_NEAR(rec.voices.at(2).startOffset, 0.5, 1e-6);
  // Looping belongs to the source's clip; its one-shots play once even while loop is on.
  EXPECT_FALSE(rec.voices.at(2).settings.loop);
}
