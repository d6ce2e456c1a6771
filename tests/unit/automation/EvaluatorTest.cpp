/*
 * Checks how parsed expressions are evaluated: the text goes through ExpressionParser, Evaluator
 * asks a context for the paths in it, and the Evaluation carries a status, the truth value, and a
 * message and word for failures. TableContext stands in for a live game, so each test sets its
 * values first. The last test covers how values are printed.
 */
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "automation/text/Evaluator.h"
#include "automation/text/ExpressionParser.h"
#include "automation/text/ValueText.h"

namespace {

using automation::Evaluation;
using automation::Evaluator;
using automation::ExpressionParser;
using automation::Lookup;
using automation::LookupStatus;

// Paths answered from a table; anything else is missing.
class TableContext : public automation::EvalContext {
 public:
  // Keyed by the path exactly as written in the expression, such as \"E.energy\".
  std::map<std::string, engine::Value> values;
  Lookup Read(const automation::Operand& operand) override {
    auto it = values.find(operand.source);
    // A path not in the table is Missing, not an error, and the text given here must reach the
    // caller unchanged.
    if (it == values.end()) return Lookup::Missing("no " + operand.source);
    return Lookup::Of(it->second);
  }
};

Evaluation Eval(const std::string& text, TableContext& context) {
  auto parsed = ExpressionParser::Parse(text);
  EXPECT_TRUE(parsed.expression) << text << ": " << parsed.error;
  return Evaluator::Evaluate(*parsed.expression, context);
}

TEST(Evaluator, ComparesLikeValues) {
  TableContext context;
  // The empty braces make a value that compares equal to none.
  context.values = {{"E.energy", 12.0}, {"G.name", std::string("Ditch")}, {"G.on", true}, {"G.none", {}}};
  // Unlike kinds are simply unequal: 12 == \"12\" is false without an error. With ~=, a difference
  // of 0.00009 from 12 still holds and 0.0002 does not. A lone value counts as true unless it is
  // 0, empty text, none or false.
  const std::pair<std::string, bool> cases[] = {
      {"E.energy == 12", true},        {"E.energy != 12", false},      {"E.energy < 12.5", true},
      {"E.energy >= 12", true},        {"E.energy > 12", false},       {"E.energy ~= 12.00009", true},
      {"E.energy ~= 12.0002", false},  {"12 <= E.energy", true},       {"G.name == \"Ditch\"", true},
      {"G.name != \"Freeze\"", true},  {"G.name < \"Freeze\"", true},  {"G.name ~= \"Ditch\"", true},
      {"G.on == true", true},          {"G.on != false", true},        {"G.none == none", true},
      {"G.none != 0", true},           {"E.energy == \"12\"", false},  {"G.on == 1", false},
      {"E.energy", true},              {"0", false},                   {"G.name", true},
      {"\"\"", false},                 {"G.none", false},              {"G.on", true},
  };
  for (const auto& [text, holds] : cases) {
    Evaluation e = Eval(text, context);
    // A comparison that comes out false still has status Ok, so the status and the result are
    // checked apart.
    EXPECT_EQ(e.status, LookupStatus::Ok) << text << ": " << e.message;
    EXPECT_EQ(e.holds, holds) << text;
  }
}

TEST(Evaluator, RefusesToOrderUnlikeValues) {
  TableContext context;
  context.values = {{"G.on", true}, {"G.name", std::string("x")}};
  // Two booleans or two nones cannot be ordered either, even though the kinds match; the whole
  // expression is named as the word at fault.
  for (const char* text : {"G.on < true", "G.name > 3", "none <= none", "G.on >= 0"}) {
    Evaluation e = Eval(text, context);
    EXPECT_EQ(e.status, LookupStatus::Error) << text;
    EXPECT_NE(e.message.find("cannot order"), std::string::npos) << e.message;
    EXPECT_EQ(e.word, text);
  }
}

TEST(Evaluator, PassesOnWhatTheContextCouldNotFind) {
  TableContext context;
  context.values = {{"A.x", 1.0}};
  // The left side is found and the right is not, so the word must name B.y alone and the result
  // must not hold.
  Evaluation e = Eval("A.x == B.y", context);
  EXPECT_EQ(e.status, LookupStatus::Missing);
  EXPECT_EQ(e.message, "no B.y");
  EXPECT_EQ(e.word, "B.y");
  EXPECT_FALSE(e.holds);
}

TEST(Evaluator, DescribesTheValuesOfAFailure) {
  TableContext context;
  context.values = {{"A.x", 3.0}, {"A.label", std::string("say \"no\"")}, {"A.f", 0.1}};
  auto parsed = ExpressionParser::Parse("A.x == 5");
  // A comparison is described by both sides, a lone value by itself, and quotes inside a text are
  // escaped.
  EXPECT_EQ(Evaluator::Describe(*parsed.expression, Evaluator::Evaluate(*parsed.expression, context)),
            "(left = 3, right = 5)");
  parsed = ExpressionParser::Parse("A.label");
  EXPECT_EQ(Evaluator::Describe(*parsed.expression, Evaluator::Evaluate(*parsed.expression, context)),
            "(value = \"say \\\"no\\\"\")");
  EXPECT_EQ(automation::ValueText(0.1f + 0.0), "0.1");  // a float field prints as written
  // Numbers are cut to seven significant digits. That also hides the float error above, where 0.1f
  // widened to double is about 0.1000000015.
  EXPECT_EQ(automation::ValueText(1.0 / 3), "0.3333333");
  EXPECT_EQ(automation::ValueText(-2.0), "-2");
  EXPECT_EQ(automation::ValueText(std::numeric_limits<double>::quiet_NaN()), "nan");
}

}  // namespace
