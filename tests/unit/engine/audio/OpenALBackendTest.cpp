// The OpenAL backend against a real OpenAL device. Without a sound card, OpenAL Soft's null
// output (ALSOFT_DRIVERS=null) is a device that plays into nothing, which is enough to run
// every call; where not even that opens, the test is skipped.
#include <cstdlib>

#include "AudioFixture.h"
#include "engine/audio/OpenALAudioBackend.h"

using namespace audiotest;
using engine::Audio;
using engine::AudioBackendKind;

namespace {

// Puts the program-wide backend choice back, so that later tests stay silent.
struct BackendChoice {
  explicit BackendChoice(std::string device = {}) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Audio::UseBackend(AudioBackendKind::OpenAL, std::move(device));
  }
  ~BackendChoice() { Audio::UseBackend(AudioBackendKind::Silent); }
};

std::size_t Errors(std::string_view part) {
  std::size_t n = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST(OpenALBackend, PlaysOneShotsLoopsAndStopsOnADevice) {
  BackendChoice choice;
  AudioWorld w;
  if (Audio::ActiveBackend() != AudioBackendKind::OpenAL)
    GTEST_SKIP() << "no OpenAL device opened here: " << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().back().text);
  auto& al = static_cast<engine::OpenALAudioBackend&>(w.System().Backend());
  EXPECT_EQ(Warnings("playing silently"), 0u);

  w.source->SetClip(Tone("music", 1.0, 2));
  w.source->SetLoop(true);
  w.source->Play();
  w.source->PlayOneShot(Tone("blip", 0.25));
  w.source->PlayOneShot(Tone("blip2", 0.5), 0.5f);
  EXPECT_EQ(al.VoiceCount(), 3u);
  EXPECT_EQ(al.BufferCount(), 3u);
  w.source->SetVolume(0.5f);
  w.source->SetPitch(2.0f);
  w.source->Pause();
  w.source->UnPause();
  w.source->SetTime(0.5);
  engine::Audio::SetMasterVolume(0.25f);
  w.Frames(10);  // 1/3 s at pitch 2: the 0.25 s blip has ended
  EXPECT_EQ(w.source->OneShotCount(), 1u);
  EXPECT_EQ(al.VoiceCount(), 2u);
  w.source->Stop();
  EXPECT_EQ(al.VoiceCount(), 0u);
  EXPECT_FALSE(w.source->IsPlaying());

  w.source->SetClip(nullptr);
  w.Frames(130);  // long enough for the buffers of dropped clips to be freed
  EXPECT_EQ(al.BufferCount(), 0u);
  EXPECT_EQ(Errors("OpenAL"), 0u);
}

TEST(OpenALBackend, SourcePoolRunsOutGracefully) {
  BackendChoice choice;
  AudioWorld w;
  if (Audio::ActiveBackend() != AudioBackendKind::OpenAL) GTEST_SKIP() << "no OpenAL device opened here";
  auto& al = static_cast<engine::OpenALAudioBackend&>(w.System().Backend());
  auto clip = Tone("shot", 1.0);
  std::vector<engine::AudioSource*> sources;
  for (std::size_t i = 0; i < engine::OpenALAudioBackend::kMaxSources + 2; ++i) {
    auto* s = w.engine.Scenes().ActiveScene()->CreateObject("gun")->AddComponent<engine::AudioSource>();
    s->PlayOneShot(clip);
    sources.push_back(s);
  }
  EXPECT_EQ(al.VoiceCount(), engine::OpenALAudioBackend::kMaxSources);
  EXPECT_EQ(Warnings("voices are busy"), 1u);
  EXPECT_TRUE(sources.back()->IsPlaying()) << "an unheard voice still keeps time";
  w.Frames(60);
  EXPECT_EQ(al.VoiceCount(), 0u);
  EXPECT_FALSE(sources.back()->IsPlaying());
}

TEST(OpenALBackend, SwitchingToAndFromOpenALKeepsVoices) {
  AudioWorld w;
  w.source->SetClip(Tone("music", 2.0));
  w.source->Play();
  w.Frames(30);
  {
    BackendChoice choice;
    if (Audio::ActiveBackend() != AudioBackendKind::OpenAL) GTEST_SKIP() << "no OpenAL device opened here";
    EXPECT_EQ(w.System().Backend().VoiceCount(), 1u);
    w.Frames(30);
  }
  EXPECT_EQ(Audio::ActiveBackend(), AudioBackendKind::Silent);
  EXPECT_EQ(w.System().Backend().VoiceCount(), 1u);
  EXPECT_NEAR(w.source->Time(), 1.0, 1e-5);
  EXPECT_EQ(Errors("OpenAL"), 0u);
}

TEST(OpenALBackend, FallsBackToSilentWithOneLineWhenNoDeviceOpens) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  BackendChoice choice("no such sound device");
  AudioWorld w;  // clears the log; the system starts with the choice above
  EXPECT_EQ(Audio::ActiveBackend(), AudioBackendKind::Silent);
  EXPECT_EQ(Warnings("the sound device \"no such sound device\" could not be opened, playing silently"), 1u);
  w.source->SetClip(Tone("hit", 0.5));
  w.source->Play();
  w.Frames(29);
  EXPECT_TRUE(w.source->IsPlaying()) << "silent sources keep the same timing";
  w.Frames(1);
  EXPECT_FALSE(w.source->IsPlaying());
}
