#pragma once
// Colour texts: rich-text names ("green", "orange") and "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA".
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine::ui {

std::optional<glm::vec4> ParseColor(std::string_view text);
std::string ColorToHex(glm::vec4 color);  // "#RRGGBBAA"

}  // namespace engine::ui
