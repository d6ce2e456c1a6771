/*
 * Feeds markup strings to the rich text parser and compares the runs it returns, each with its
 * text, colour, weight and size. The main table covers nesting, unclosed tags and malformed tags,
 * which must come out as plain text. Two shorter tests cover stripping the tags and parsing colour
 * values.
 */
#include <gtest/gtest.h>

#include "engine/ui/Color.h"
#include "engine/ui/RichText.h"

namespace {

using engine::ui::ParseRichText;
using engine::ui::TextRun;

// One expected run: its text, and its colour as "#RRGGBBAA" or "" for the label's own.
struct Run {
  std::string text;
  std::string color;
  bool bold = false;
  // Zero stands for no size tag, so the label's own size applies.
  float size = 0;
};

struct Case {
  const char* markup;
  std::vector<Run> runs;
};

class RichTextParse : public testing::TestWithParam<Case> {};

TEST_P(RichTextParse, SplitsIntoRuns) {
  const Case& c = GetParam();
  const std::vector<TextRun> runs = ParseRichText(c.markup);
  // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(std::string(c.markup) + " run " + std::to_string(i));
    EXPECT_EQ(runs[i].text, c.runs[i].text);
    // A run without a colour of its own compares as an empty string, so a run wrongly flagged as
    // coloured fails even if its text is right.
    EXPECT_EQ(runs[i].colored ? engine::ui::ColorToHex(runs[i].color) : "", c.runs[i].color);
    EXPECT_EQ(runs[i].bold, c.runs[i].bold);
    EXPECT_EQ(runs[i].size, c.runs[i].size);
  }
}

// Colours nest: closing the inner blue returns to red, not to the label's colour. Bold and colour
// end independently, so text after the closing b tag can still be red. Tags with nothing between
// them leave no empty run, and the i tag is removed without changing the run's style.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    testing::Values(
        Case{"plain", {{"plain", ""}}},
        Case{"<color=green>49</color>/100", {{"49", "#008000FF"}, {"/100", ""}}},
        Case{"<color=#FFEB04>7", {{"7", "#FFEB04FF"}}},                       // unclosed: to the end
        Case{"<color=#FFEB0480>a</color>", {{"a", "#FFEB0480"}}},
        Case{"<color=\"red\">a</color>", {{"a", "#FF0000FF"}}},
        Case{"x<color=red>a<color=#00F>b</color>c</color>d",
             {{"x", ""}, {"a", "#FF0000FF"}, {"b", "#0000FFFF"}, {"c", "#FF0000FF"}, {"d", ""}}},
        Case{"Gold: <color=yellow>12</color> left", {{"Gold: ", ""}, {"12", "#FFFF00FF"}, {" left", ""}}},
        Case{"<color=red></color>", {}},                                        // a label of only a tag
        Case{"", {}},
        Case{"a < b", {{"a < b", ""}}},                                         // a '<' that is no tag
        Case{"1<2>3", {{"1<2>3", ""}}},
        Case{"<colour=red>x", {{"<colour=red>x", ""}}},
        Case{"<color=nope>x</color>", {{"<color=nope>x</color>", ""}}},      // bad value: all text
        Case{"</color>x", {{"</color>x", ""}}},                               // closes nothing
        Case{"<color=red", {{"<color=red", ""}}},
        Case{"<<color=red>x", {{"<", ""}, {"x", "#FF0000FF"}}},
        Case{"<b>Big</b> <size=60>deal</size>!", {{"Big", "", true}, {" ", ""}, {"deal", "", false, 60}, {"!", ""}}},
        Case{"<b><color=red>both</b> red", {{"both", "#FF0000FF", true}, {" red", "#FF0000FF"}}},
        Case{"<i>lean</i>", {{"lean", ""}}}));

TEST(RichText, StripKeepsWhatTheReaderSees) {
  EXPECT_EQ(engine::ui::StripRichText("<color=green>49</color>/100"), "49/100");
  EXPECT_EQ(engine::ui::StripRichText("<color=red></color>"), "");
}

// Short forms double each digit, so #F80 reads as FF 88 00, and a fourth digit is alpha. Letter
// case matters neither in hex digits nor in names. The result is an optional compared directly
// with a vec4: an empty one is simply unequal, so a failed parse is reported and never
// dereferenced.
TEST(Color, ParsesNamesAndEveryHexLength) {
  using engine::ui::ParseColor;
  EXPECT_EQ(ParseColor("#F80"), glm::vec4(1, 0x88 / 255.0f, 0, 1));
  EXPECT_EQ(ParseColor("#F808"), glm::vec4(1, 0x88 / 255.0f, 0, 0x88 / 255.0f));
  EXPECT_EQ(ParseColor("#ffeb04"), glm::vec4(1, 0xEB / 255.0f, 4 / 255.0f, 1));
  EXPECT_EQ(ParseColor("Orange"), glm::vec4(1, 0xA5 / 255.0f, 0, 1));
  // Wrong digit counts (0, 5 and 10), digits outside hex, and an unknown name.
  for (const char* bad : {"", "#", "#12345", "#GG0000", "greenish", "#FFEB04FF00"})
    EXPECT_FALSE(ParseColor(bad).has_value()) << bad;
}

}  // namespace
