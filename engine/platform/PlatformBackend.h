#pragma once
// PlatformBackend: the device behind Platform and Haptics. Headless runs have none; the
// desktop window installs one that talks to SDL.
#include <string>
#include <vector>

#include "engine/platform/Haptics.h"

namespace engine {

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  // The user's languages, most preferred first, as locale names ("ru_RU", "pl", "en-US").
  virtual std::vector<std::string> PreferredLocales() = 0;
  // False when the system could not open it.
  virtual bool OpenURL(const std::string& url) = 0;
  virtual void PlayHaptic(HapticKind kind) = 0;
};

}  // namespace engine
