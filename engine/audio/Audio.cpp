/*
 * Keeps the program-wide backend choice and forwards the other calls to the running engine's audio
 * system. The choice outlives any engine, so it can be made before one exists and read when the
 * audio system starts.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Choice {
  AudioBackendKind kind = AudioBackendKind::Silent;
  std::string device;
};

Choice& TheChoice() {
  // Built on first use, so it is ready even for calls made during static initialisation.
  static Choice choice;
  return choice;
}

}  // namespace

void Audio::UseBackend(AudioBackendKind kind, std::string deviceName) {
  TheChoice() = {kind, std::move(deviceName)};
  // The name was moved into the choice above, so it is read back from there.
  if (Engine::Exists()) Engine::Current().Service<AudioSystem>().UseBackend(kind, TheChoice().device);
}

AudioBackendKind Audio::ActiveBackend() {
  return Engine::Exists() ? Engine::Current().Service<AudioSystem>().BackendKind() : TheChoice().kind;
}

void Audio::SetMasterVolume(float volume) {
  if (!Engine::Exists()) {
    Log::Warning("Audio: the master volume was set while no engine runs; ignored");
    return;
  }
  Engine::Current().Service<AudioSystem>().SetMasterVolume(volume);
}

float Audio::MasterVolume() { return Engine::Exists() ? Engine::Current().Service<AudioSystem>().MasterVolume() : 1.0f; }

AudioBackendKind Audio::ChosenBackend() { return TheChoice().kind; }
const std::string& Audio::ChosenDevice() { return TheChoice().device; }

}  // namespace engine
