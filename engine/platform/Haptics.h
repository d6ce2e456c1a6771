#pragma once
// Haptics: the short vibrations the game asks for. Every request is kept in a list so that
// headless runs and tests can see what the player would have felt; a desktop backend (see
// Platform) also turns it into a controller rumble.
#include <cstddef>
#include <vector>

namespace engine {

enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, Success, Error };

const char* HapticName(HapticKind kind);  // "LightImpact", ...

class Haptics {
 public:
  static void Play(HapticKind kind);

  // The requests since the last Clear, oldest first (the oldest are dropped past kMaxKept).
  static const std::vector<HapticKind>& Played();
  static std::size_t Count(HapticKind kind);
  static void Clear();

  static constexpr std::size_t kMaxKept = 4096;
};

}  // namespace engine
