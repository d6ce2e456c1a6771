/*
 * Steps all registered sources once per frame through an engine hook, then lets the backend do its
 * upkeep. UseBackend opens the wanted device or settles for silence, and Install makes the swap,
 * moving every voice while both backends are alive.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : _engine(engine),
      // At the start of the frame, with real time: a sound played during the last frame has
      // been sounding for this frame's delta when game code next looks.
      _hook(engine.AddHook(Stage::Input, [this](float delta) { Advance(delta); })),
      _backend(std::make_unique<SilentAudioBackend>()) {
  // The silent backend is already in place, so Install has one to move voices from.
  if (Audio::ChosenBackend() != AudioBackendKind::Silent) UseBackend(Audio::ChosenBackend(), Audio::ChosenDevice());
}

AudioSystem::~AudioSystem() {
  // The hook holds `this`, so it goes first. Detach then stops voices through `_backend`, which is
  // destroyed only after this body.
  _engine.RemoveHook(_hook);
  _sources.ForEach([](AudioSource& s) { s.Detach(); });
}

void AudioSystem::UseBackend(AudioBackendKind kind, const std::string& deviceName) {
  std::unique_ptr<AudioBackend> next;
  if (kind == AudioBackendKind::OpenAL) {
    std::string error;
    next = OpenALAudioBackend::Open(deviceName, error);
    if (next) {
      Log::Info("Audio: playing through \"{}\"", static_cast<OpenALAudioBackend&>(*next).DeviceName());
    } else {
      Log::Warning("{}, playing silently", error);
    }
  }
  if (!next) {
    // A failed open while OpenAL is in use goes on to replace it with silence; if already silent,
    // nothing changes.
    if (_backend->Kind() == AudioBackendKind::Silent) return;
    next = std::make_unique<SilentAudioBackend>();
  }
  Install(std::move(next));
}

void AudioSystem::Install(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // Set before the voices move, so that they start at the right loudness.
  backend->SetMasterVolume(_masterVolume);
  _sources.ForEach([&](AudioSource& s) { s.MoveVoices(*_backend, *backend); });
  _backend = std::move(backend);
}

void AudioSystem::SetMasterVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Warning("Audio: master volume {} is not a number; kept {}", volume, _masterVolume);
    return;
  }
  _masterVolume = std::clamp(volume, 0.0f, 1.0f);
  _backend->SetMasterVolume(_masterVolume);
}

void AudioSystem::Add(AudioSource& source) { _sources.Add(source); }

void AudioSystem::Remove(AudioSource& source) { _sources.Remove(source); }

void AudioSystem::Advance(float unscaledDelta) {
  _sources.Walk([unscaledDelta](AudioSource& s) { s.Advance(unscaledDelta); });
  _backend->Update();
}

void AudioSystem::WarnOnce(const std::string& key, std::string_view text) {
  // `second` is true only when the key was not in the set yet.
  if (_warned.insert(key).second) Log::Warning(text);
}

}  // namespace engine
