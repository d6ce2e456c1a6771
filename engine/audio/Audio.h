#pragma once
// Audio: the global sound switches. The backend choice holds for the whole program (choose it
// at start: the window picks OpenAL, headless runs and tests stay silent); the master volume
// belongs to the running engine and starts at 1.
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Audio {
 public:
  // An empty device name opens the default device.
  static void UseBackend(AudioBackendKind kind, std::string deviceName = {});
  // The backend actually playing (silent after a failed OpenAL start); the choice when no engine runs.
  static AudioBackendKind ActiveBackend();
  static void SetMasterVolume(float volume);
  static float MasterVolume();

  // Used by the audio system when it starts.
  static AudioBackendKind ChosenBackend();
  static const std::string& ChosenDevice();
};

}  // namespace engine
