#pragma once
// MusicComposer: the music loops — two battle themes and the menu theme — written as chord
// progressions, bass, drums and a lead, rendered so that the end runs into the start without a
// seam (tails of the last notes wrap round to the beginning).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

class MusicComposer {
 public:
  static const std::vector<std::string>& Names();  // "musicBattle1", "musicBattle2", "musicMenu"
  static std::optional<std::vector<float>> Make(std::string_view name);
};

}  // namespace art
