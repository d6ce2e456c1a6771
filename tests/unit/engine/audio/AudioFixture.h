/*
 * Gives the audio tests a world whose source can be driven frame by frame, and a backend whose
 * calls can be read back. A test sets up the source, may swap in the recorder through Record(),
 * then compares the source's state with the recorded voices.
 */
#pragma once
// A one-scene engine with one audio source, tone clips of exact lengths, and a backend that
// records what it is asked to do.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/support/LogCount.h"
#include "tests/support/SceneWorld.h"

namespace audiotest {

using testsupport::kFrame;

// A mono sine of `seconds` at 600 Hz sampling: lengths in whole frames are exact.
inline std::shared_ptr<const engine::AudioClip> Tone(const char* name, double seconds, int channels = 1) {
  // One second is 600 frames, or 10 per engine frame at 60 frames a second. Two channels double
  // the samples but not the length.
  const int rate = 600;
  std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * rate)) * channels);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.3f * float(i));
  return engine::AudioClip::FromFloat(name, samples, channels, rate);
}

// Has no clock of its own: a voice stays in the map until Stop is called for it, so a missing
// voice proves that the engine gave it back. Calls on an unknown id throw through at(), except
// Stop, where erasing nothing is harmless.
class RecordingBackend : public engine::AudioBackend {
 public:
  struct Voice {
    std::string clip;
    double startOffset = 0;
    engine::VoiceSettings settings;
    bool paused = false;
  };
  engine::AudioBackendKind Kind() const override { return engine::AudioBackendKind::Silent; }
  engine::VoiceId Start(const std::shared_ptr<const engine::AudioClip>& clip, double offset,
                        const engine::VoiceSettings& s) override {
    // Ids count up from 1 and are not reused, so voices.begin() is the oldest voice still held.
    voices[++next] = {clip->Name(), offset, s, false};
    return next;
  }
  void Configure(engine::VoiceId v, const engine::VoiceSettings& s) override { voices.at(v).settings = s; }
  void SetPaused(engine::VoiceId v, bool p) override { voices.at(v).paused = p; }
  // Overwrites the start, so startOffset holds the last position asked for.
  void Seek(engine::VoiceId v, double offset) override { voices.at(v).startOffset = offset; }
  void Stop(engine::VoiceId v) override { voices.erase(v); }
  void SetMasterVolume(float v) override { master = v; }
  std::size_t VoiceCount() const override { return voices.size(); }

  std::map<engine::VoiceId, Voice> voices;
  // Lies outside the volume range, so a test can tell that a master volume has arrived.
  float master = -1;
  engine::VoiceId next = 0;
};

struct AudioWorld : testsupport::SceneWorld {
  engine::SceneObject* object = nullptr;
  engine::AudioSource* source = nullptr;

  AudioWorld() {
    object = Make("speaker");
    source = object->AddComponent<engine::AudioSource>();
  }
  engine::AudioSystem& System() { return engine.Service<engine::AudioSystem>(); }
  RecordingBackend& Record() {
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move, which hands over the pointer and leaves the object in place. The
    // system then owns the backend, so the reference lasts as long as it stays installed.
    RecordingBackend& ref = *backend;
    System().Install(std::move(backend));
    return ref;
  }
};

using testsupport::Warnings;

}  // namespace audiotest
