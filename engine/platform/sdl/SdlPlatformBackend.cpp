/*
 * Answers the platform's requests through SDL and keeps a list of open game controllers to rumble.
 * The constructor opens those already plugged in; ControllerAdded and ControllerRemoved keep the
 * list in step afterwards. SDL's controller subsystem must run from before construction until
 * after destruction, since both ends call into it.
 */
#include "engine/platform/sdl/SdlPlatformBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Rumble {
  float low, high;
  Uint32 ms;
};

Rumble RumbleFor(HapticKind kind) {
  switch (kind) {
    case HapticKind::LightImpact: return {0.25f, 0.35f, 40};
    case HapticKind::MediumImpact: return {0.5f, 0.6f, 70};
    case HapticKind::HeavyImpact: return {1.0f, 1.0f, 120};
    case HapticKind::Success: return {0.3f, 0.7f, 150};
    case HapticKind::Error: return {0.9f, 0.4f, 250};
  }
  // Reached only by a value outside the enum; zero strength and time give no rumble.
  return {0, 0, 0};
}

// Clamped first, because converting an out-of-range float to Uint16 is undefined; 0.5 gives 32767.
Uint16 Strength(float f) { return static_cast<Uint16>(std::clamp(f, 0.0f, 1.0f) * 65535.0f); }

}  // namespace

struct SdlPlatformBackend::Impl {
  std::vector<SDL_GameController*> controllers;
};

SdlPlatformBackend::SdlPlatformBackend() : _impl(std::make_unique<Impl>()) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) ControllerAdded(i);
}

SdlPlatformBackend::~SdlPlatformBackend() {
  for (SDL_GameController* c : _impl->controllers) SDL_GameControllerClose(c);
}

std::vector<std::string> SdlPlatformBackend::PreferredLocales() {
  std::vector<std::string> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return locales;
  // SDL ends the array with an entry whose language is null. The country may be null too, and the
  // language then goes in without a suffix.
  for (SDL_Locale* l = list; l->language; ++l)
    locales.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : std::string()));
  SDL_free(list);
  return locales;
}

bool SdlPlatformBackend::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("Platform: SDL_OpenURL failed: {}", SDL_GetError());
  return false;
}

void SdlPlatformBackend::PlayHaptic(HapticKind kind) {
  const Rumble r = RumbleFor(kind);
  for (SDL_GameController* c : _impl->controllers) SDL_GameControllerRumble(c, Strength(r.low), Strength(r.high), r.ms);
}

void SdlPlatformBackend::ControllerAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // A device index can shift as devices come and go, so the instance id tells controllers apart.
  // SDL also announces devices present at start, which the constructor may have opened already.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* c : _impl->controllers)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;  // already open
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
    _impl->controllers.push_back(c);
    const char* name = SDL_GameControllerName(c);
    Log::Info("Platform: game controller \"{}\" connected; haptics rumble on it", name ? name : "?");
  }
}

void SdlPlatformBackend::ControllerRemoved(int instanceId) {
  auto& list = _impl->controllers;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instanceId) {
      SDL_GameControllerClose(*it);
      list.erase(it);
      // The erase made the iterator invalid, so the loop must not go on.
      return;
    }
}

std::size_t SdlPlatformBackend::ControllerCount() const { return _impl->controllers.size(); }

}  // namespace engine
