#pragma once
// IconPainter: the drawing of each icon by name. Icons holds the results.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"

namespace art {

class IconPainter {
 public:
  static const std::vector<std::string>& Names();
  // std::nullopt for a name it does not know.
  static std::optional<engine::Bitmap> Paint(std::string_view name);
  // The game's own icon, square, `pixels` wide (at least 16), drawn afresh for that size.
  static engine::Bitmap PaintAppIcon(int pixels);
};

}  // namespace art
