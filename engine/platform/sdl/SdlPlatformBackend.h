#pragma once
// SdlPlatformBackend: the desktop's answers for Platform and Haptics — SDL's preferred
// locales, SDL_OpenURL, and a rumble on every plugged-in game controller.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformBackend.h"

namespace engine {

class SdlPlatformBackend : public PlatformBackend {
 public:
  SdlPlatformBackend();
  ~SdlPlatformBackend() override;

  std::vector<std::string> PreferredLocales() override;
  bool OpenURL(const std::string& url) override;
  void PlayHaptic(HapticKind kind) override;

  // From the window's controller events (SDL joystick device index / instance id).
  void ControllerAdded(int deviceIndex);
  void ControllerRemoved(int instanceId);
  std::size_t ControllerCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
