#pragma once
// IconPainter: the drawing of each icon by name. Icons holds the results.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace art {

class IconPainter {
 public:
  static const std::vector<std::string>& Names();
  // std::nullopt for a name it does not know.
  static std::optional<engine::Image> Paint(std::string_view name);
  // The game's own icon, square, `pixels` wide (at least 16), drawn afresh for that size.
  static engine::Image PaintAppIcon(int pixels);
};

}  // namespace art
