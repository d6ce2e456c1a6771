#pragma once
// FillGeometry: the part of a rectangle a fill amount leaves visible, as convex quads in the
// rectangle's local space (y up). A triangle repeats its last corner.
#include <array>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills from the left unless Right; vertical from the bottom unless Top; radial
// starts its sweep at the middle of the named edge.
enum class FillOrigin { Bottom, Right, Top, Left };

using FillPiece = std::array<glm::vec2, 4>;

std::vector<FillPiece> FillPieces(glm::vec2 min, glm::vec2 max, FillMethod method, FillOrigin origin,
                                  bool clockwise, float amount);

}  // namespace engine::ui
