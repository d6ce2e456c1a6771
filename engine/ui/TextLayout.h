#pragma once
// TextLayout: rich-text runs set into lines inside a box. Text space has its origin at the
// box's top left and y down; a glyph's pen is its origin on the baseline. Lines break at
// "\n" and, when wrapping, at the last space (or hyphen inside a word, kept at the line's end)
// that keeps the line inside the box width (a word wider than the box breaks between letters). Sizes are in the label's units.
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/RichText.h"

namespace engine::ui {

class Font;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct TextSettings {
  float fontSize = 40;
  glm::vec2 box{0};
  bool wrap = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
};

struct PlacedGlyph {
  const Font* font = nullptr;
  int glyph = 0;
  char32_t codepoint = 0;
  glm::vec2 pen{0};
  float size = 0;
  glm::vec4 color{1};
  bool colored = false;
};

struct TextLine {
  std::size_t firstGlyph = 0;
  std::size_t glyphCount = 0;
  float left = 0;   // after alignment
  float width = 0;  // up to the last visible letter
  float top = 0;
  float height = 0;
};

class TextLayout {
 public:
  // With no regular face nothing is laid out; a missing bold face reads as regular.
  static TextLayout Build(const std::vector<TextRun>& runs, const Font* regular, const Font* bold,
                          const TextSettings& settings);

  std::vector<PlacedGlyph> glyphs;  // everything but spaces
  std::vector<TextLine> lines;
  glm::vec2 size{0};  // widest line, all lines' height
  bool splitsWord = false;  // a word wider than the box was broken between letters

  // Inside `box` (with a hair of slack) and no word broken.
  bool FitsIn(glm::vec2 box) const;
};

}  // namespace engine::ui
