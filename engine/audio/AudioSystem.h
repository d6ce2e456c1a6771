#pragma once
// AudioSystem: the engine's sound service. It keeps the enabled audio sources, moves their
// voices on in real (unscaled) time at the start of every frame, and owns the backend that
// makes them heard. Timing is the system's own, so the silent backend and OpenAL agree on
// isPlaying, time and one-shot ends frame for frame.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/WalkList.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineService {
 public:
  // Starts with the backend last chosen by Audio::UseBackend (silent unless told otherwise).
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  // OpenAL falls back to silent, with one log line, when no device opens. Playing sounds carry on.
  void UseBackend(AudioBackendKind kind, const std::string& deviceName = {});
  // Puts a backend of one's own in place (a recorder in tests, a tool's writer).
  void Install(std::unique_ptr<AudioBackend> backend);
  AudioBackendKind BackendKind() const { return _backend->Kind(); }
  AudioBackend& Backend() { return *_backend; }

  void SetMasterVolume(float volume);
  float MasterVolume() const { return _masterVolume; }

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Advance(float unscaledDelta);

  // Logs a warning the first time a key is seen in this engine's life.
  void WarnOnce(const std::string& key, std::string_view text);

 private:
  Engine& _engine;
  HookId _hook;
  std::unique_ptr<AudioBackend> _backend;
  WalkList<AudioSource> _sources;
  std::unordered_set<std::string> _warned;
  float _masterVolume = 1;
};

}  // namespace engine
