#pragma once
// LocalizedPictures: the pictures that localized images show, by resource path without an
// extension ("Localized/FRENCH/title"). A picture registered by the art layer wins; otherwise
// the PNG file of that path under the assets folder is loaded once and kept as a texture.
#include <optional>
#include <string>

#include "engine/ui/Sprite.h"

class LocalizedPictures {
 public:
  // Nullopt when there is neither a registered picture nor a readable PNG (the loader logs why
  // a file that exists could not be read).
  static std::optional<engine::ui::Sprite> Find(const std::string& path);
  static void Register(const std::string& path, engine::ui::Sprite sprite);
  static void Clear();
};
