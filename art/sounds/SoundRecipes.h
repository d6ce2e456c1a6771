#pragma once
// SoundRecipes: how each sound effect is made, by name, as raw (not yet levelled) samples at
// Synth::kRate. Sounds keeps the levelled clips.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

class SoundRecipes {
 public:
  static const std::vector<std::string>& Names();
  static std::optional<std::vector<float>> Make(std::string_view name);
};

}  // namespace art
