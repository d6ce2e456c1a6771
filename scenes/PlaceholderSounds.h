#pragma once
// PlaceholderSounds: short synthesised clips that stand in for the level's music and its win
// and loss sounds until the game's own sound art replaces them.
#include <memory>

namespace engine {
class AudioClip;
}

class PlaceholderSounds {
 public:
  static std::shared_ptr<const engine::AudioClip> BattleMusic();  // loops
  static std::shared_ptr<const engine::AudioClip> Success();
  static std::shared_ptr<const engine::AudioClip> Fail();
};
