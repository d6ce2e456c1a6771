#pragma once
// Icons: the game's interface pictures and effect textures, painted procedurally and registered
// in engine::Textures, looked up by name:
//   image->sprite = art::Icons::Get("coin");
// Names: see Names() — the obstacle and power-up buttons with their ".locked" faces, coin,
// energy, stars, settings gear, toggles, hand pointer, panels and buttons, setting symbols, and
// the "fx." textures of the particle effects.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Textures.h"
#include "engine/ui/Sprite.h"

namespace art {

class Icons {
 public:
  static const std::vector<std::string>& Names();
  // Paints every icon now (start-up), rather than at first use.
  static void GenerateAll();
  // The icon's texture, registered on first use and again if the texture table was cleared.
  // An unknown name is reported once and gives 0 (plain white).
  static engine::TextureId Texture(std::string_view name);
  static engine::ui::Sprite Get(std::string_view name);
  // The painted image; nullptr for an unknown name.
  static const engine::Bitmap* Picture(std::string_view name);
  static void Clear();
};

}  // namespace art
