#pragma once
// EnemyMarks: each enemy kind's mark on the HUD, a shape and a colour, so that a kind is told
// by the one without the other (the colours are safe for the common colour-blindnesses too).
#include <string_view>

#include <glm/vec4.hpp>

namespace VellTemplate {

struct EnemyMark {
  std::string_view kind;
  const char* symbol;  // UTF-8, a glyph of the UI font
  glm::vec4 color;
};

inline constexpr EnemyMark kEnemyMarks[] = {
    {"BASIC", "\u25CF", {0.90f, 0.62f, 0.00f, 1}},        // circle, orange
    {"ZOMBIE", "\u25B2", {0.00f, 0.62f, 0.45f, 1}},       // triangle, bluish green
    {"SOLDIER", "\u25A0", {0.84f, 0.37f, 0.00f, 1}},      // square, vermillion
    {"ROBOT", "\u25C6", {0.34f, 0.71f, 0.91f, 1}},        // diamond, sky blue
    {"DARTH VADER", "\u25BC", {0.80f, 0.47f, 0.65f, 1}},  // down triangle, reddish purple
    {"GIANT", "\u2605", {0.94f, 0.89f, 0.26f, 1}},        // star, yellow
};

inline const EnemyMark& MarkOf(std::string_view kind) {
  for (const EnemyMark& mark : kEnemyMarks)
    if (mark.kind == kind) return mark;
  return kEnemyMarks[0];
}

}  // namespace VellTemplate
