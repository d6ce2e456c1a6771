#pragma once
// SoundPriority: who a sound answers to, for the mixer's voice budget. The player's own actions
// always sound; the crowd (what many enemies make at once) gives way first.
#include <string_view>

namespace VellTemplate {

enum class SoundPriority {
  Crowd,   // enemy splashes, shatters, hits: many at once
  World,   // guards' shots, the boss, the level's stings
  Player,  // digs, freezes, placed obstacles, power-ups, buttons, rewards
};

constexpr std::string_view NameOf(SoundPriority priority) {
  switch (priority) {
    case SoundPriority::Crowd: return "Crowd";
    case SoundPriority::World: return "World";
    case SoundPriority::Player: return "Player";
  }
  return "";
}

}  // namespace VellTemplate
