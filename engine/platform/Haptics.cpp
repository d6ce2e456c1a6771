/*
 * Keeps one process-wide list of haptic requests and passes each new one to the platform backend
 * when there is one. Played and Count read that same list, so they report the same with or without
 * a device.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {
namespace {

std::vector<HapticKind>& PlayedList() {
  static std::vector<HapticKind> played;
  return played;
}

}  // namespace

const char* HapticName(HapticKind kind) {
  switch (kind) {
    case HapticKind::LightImpact: return "LightImpact";
    case HapticKind::MediumImpact: return "MediumImpact";
    case HapticKind::HeavyImpact: return "HeavyImpact";
    case HapticKind::Success: return "Success";
    case HapticKind::Error: return "Error";
  }
  return "Unknown";
}

void Haptics::Play(HapticKind kind) {
  auto& played = PlayedList();
  // At 4096 entries the oldest 2048 go at once, so the vector is not shifted on every call.
  if (played.size() >= kMaxKept) played.erase(played.begin(), played.begin() + kMaxKept / 2);
  played.push_back(kind);
  if (PlatformBackend* backend = Platform::Backend()) backend->PlayHaptic(kind);
}

const std::vector<HapticKind>& Haptics::Played() { return PlayedList(); }

std::size_t Haptics::Count(HapticKind kind) {
  return static_cast<std::size_t>(std::count(PlayedList().begin(), PlayedList().end(), kind));
}

void Haptics::Clear() { PlayedList().clear(); }

}  // namespace engine
