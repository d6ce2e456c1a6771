#pragma once
// Rich text: a label's markup split into runs of one look. Understood tags:
//   <color=NAME> <color=#RRGGBB> <color=#RRGGBBAA> (also #RGB, #RGBA; the value may be quoted)
//   <b> bold, <i> (accepted, drawn upright), <size=N> (N in canvas units)
// each closed by </color>, </b>, </i>, </size>. Tags nest; a closing tag ends the latest open
// tag of its kind; a tag left open applies to the end. Anything else that looks like a tag
// (an unknown name, a bad value, a closing tag with nothing open, a '<' with no '>') is text.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::ui {

struct TextRun {
  std::string text;
  glm::vec4 color{1};
  bool colored = false;  // false: the label's own colour
  bool bold = false;
  float size = 0;        // 0: the label's own size
};

std::vector<TextRun> ParseRichText(std::string_view markup);
// The text a reader sees: the runs joined.
std::string StripRichText(std::string_view markup);

}  // namespace engine::ui
