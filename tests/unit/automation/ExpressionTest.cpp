/*
 * Pins down how one line of script text becomes an expression: a left operand, an optional
 * comparison and a right operand. Two tests feed good text to ExpressionParser::Parse and look at
 * the parts it returns, and a third feeds bad text and looks at the message and the word it
 * blames. The parser is called directly with strings, so no engine or game is needed. Parse
 * returns an expression on success, and otherwise an error with the word at fault.
 */
#include <string>

#include <gtest/gtest.h>

#include "automation/text/ExpressionParser.h"

namespace {

using automation::Compare;
using automation::ExpressionParser;
using automation::ObjectProperty;
using automation::OperandKind;

// An index of -1 means that none was written, so "Ditch[3].x" gives 3 while "Time.scale" gives -1.
// Names keep their inner dots but lose their quotes and escapes: "anchoredPosition.x" stays whole,
// and the quoted key becomes plain odd key. Case matters too, as "time" is the clock but
// "Time.scale" is a field of a class.
TEST(ExpressionParser, ReadsEveryKindOfOperand) {
  struct Case {
    std::string text;
    OperandKind kind;
    std::string className;
    int index;
    std::string name;
  } cases[] = {
      {"LevelManager._killedEnemyAmount", OperandKind::Field, "LevelManager", -1, "_killedEnemyAmount"},
      {"Ditch[3].x", OperandKind::Field, "Ditch", 3, "x"},
      {"RectTransform[0].anchoredPosition.x", OperandKind::Field, "RectTransform", 0, "anchoredPosition.x"},
      {"count(Enemy)", OperandKind::Count, "Enemy", -1, ""},
      {"pref.tutorial-sample", OperandKind::Pref, "", -1, "tutorial-sample"},
      {"pref.\"odd key\"", OperandKind::Pref, "", -1, "odd key"},
      {"object.MainPanel.levelText.text", OperandKind::Object, "", -1, "MainPanel.levelText"},
      {"object.\"Main Camera\".active", OperandKind::Object, "", -1, "Main Camera"},
      {"log.count(\"Level \\\"1\\\" start\")", OperandKind::LogCount, "", -1, "Level \"1\" start"},
      {"time", OperandKind::Time, "", -1, ""},
      {"scene", OperandKind::Scene, "", -1, ""},
      {"Time.scale", OperandKind::Field, "Time", -1, "scale"},
  };
  for (const Case& c : cases) {
    auto parsed = ExpressionParser::Parse(c.text);
    // An assertion rather than an expectation, because the lines below dereference the expression.
    ASSERT_TRUE(parsed.expression) << c.text << ": " << parsed.error;
    const auto& left = parsed.expression->left;
    EXPECT_EQ(left.kind, c.kind) << c.text;
    EXPECT_EQ(left.className, c.className) << c.text;
    EXPECT_EQ(left.index, c.index) << c.text;
    EXPECT_EQ(left.name, c.name) << c.text;
    // The operand is the whole text in these cases, so its source must equal the input, quotes and
    // escapes included.
    EXPECT_EQ(left.source, c.text);
    // A lone operand leaves the comparison empty. Scripts rely on this for lines such as "expect
    // true".
    EXPECT_FALSE(parsed.expression->compare);
  }
}

TEST(ExpressionParser, ReadsLiteralsAndComparisons) {
  // Spaces around the text are trimmed from the source, and none are needed around the operator.
  // The literal is -2.5 times 10, which a double holds exactly, so -25.0 can be compared without a
  // tolerance.
  auto parsed = ExpressionParser::Parse("  Energy.energy>=-2.5e1 ");
  ASSERT_TRUE(parsed.expression) << parsed.error;
  EXPECT_EQ(parsed.expression->source, "Energy.energy>=-2.5e1");
  EXPECT_EQ(parsed.expression->compare, Compare::GreaterEqual);
  EXPECT_EQ(std::get<double>(parsed.expression->right.literal), -25.0);

  const std::pair<std::string, Compare> ops[] = {{"==", Compare::Equal},    {"!=", Compare::NotEqual},
                                                 {"<", Compare::Less},      {"<=", Compare::LessEqual},
                                                 {">", Compare::Greater},   {">=", Compare::GreaterEqual},
                                                 {"~=", Compare::Near}};
  // A truth value against a text parses with the ordering operators as well. The parser does not
  // judge whether the two types fit; the script runner reports that when it evaluates the line.
  for (const auto& [op, compare] : ops) {
    auto p = ExpressionParser::Parse("true " + op + " \"Ditch\"");
    ASSERT_TRUE(p.expression) << op;
    EXPECT_EQ(p.expression->compare, compare);
    EXPECT_EQ(std::get<bool>(p.expression->left.literal), true);
    EXPECT_EQ(std::get<std::string>(p.expression->right.literal), "Ditch");
  }
  // The word none is a literal of its own, held as an empty variant, so it cannot be confused with
  // an empty text or zero.
  auto none = ExpressionParser::Parse("pref.level == none");
  ASSERT_TRUE(none.expression);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(none.expression->right.literal));
  auto property = ExpressionParser::Parse("object.bar.fill < object.bar.scale");
  ASSERT_TRUE(property.expression);
  EXPECT_EQ(property.expression->left.property, ObjectProperty::Fill);
  EXPECT_EQ(property.expression->right.property, ObjectProperty::Scale);
}

// Where the text stops too early, the word is what was read so far without its trailing space:
// "Energy.energy == " blames "Energy.energy ==". Where a particular token is wrong, the word is
// that token, such as "4" in "Energy.energy == 3 4".
TEST(ExpressionParser, NamesTheWordAtFault) {
  struct Case {
    std::string text, error, word;
  } cases[] = {
      {"", "missing", ""},
      {"Energy.energy = 3", "use ==", "="},
      {"Energy", "Class.field", "Energy"},
      {"Energy.energy == ", "missing after", "Energy.energy =="},
      {"Energy.energy == 3 4", "unexpected word", "4"},
      {"Ditch[-1].x", "whole number", "-1"},
      {"Ditch[1.5].x", "whole number", "1.5"},
      {"Ditch[2 x", "closing ]", "x"},
      {"count(Enemy", "closing )", "count(Enemy"},
      {"count(((((((((Enemy)", "class name", "("},
      {"log.count(Level)", "quoted text", "Level"},
      {"object.name.colour", "unknown object property", "colour"},
      {"object.name", "object.NAME", "object.name"},
      {"3abc == 3", "not a number", "3a"},
      {"\"open", "never closed", "\"open"},
      {"a.b & c", "unexpected character", "&"},
      {"Energy. == 1", "missing after the dot", "=="},
  };
  for (const Case& c : cases) {
    auto parsed = ExpressionParser::Parse(c.text);
    ASSERT_FALSE(parsed.expression) << c.text;
    // The message is matched by a fragment, so its wording may grow, but the word below must match
    // exactly.
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.word, c.word) << c.text;
  }
}

}  // namespace
