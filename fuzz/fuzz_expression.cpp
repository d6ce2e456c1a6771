// Fuzzes the expression parser and the evaluator: any text parses or names its fault, and any
// parsed expression evaluates against values of every kind without crashing.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "automation/text/Evaluator.h"
#include "automation/text/ExpressionParser.h"

namespace {

// Answers each path with a value picked by its text: every kind, NaN and infinities included.
class MixedContext : public automation::EvalContext {
 public:
  automation::Lookup Read(const automation::Operand& operand) override {
    const std::size_t pick = std::hash<std::string>{}(operand.source) % 8;
    switch (pick) {
      case 0: return automation::Lookup::Of(std::numeric_limits<double>::quiet_NaN());
      case 1: return automation::Lookup::Of(-std::numeric_limits<double>::infinity());
      case 2: return automation::Lookup::Of(static_cast<double>(operand.name.size()));
      case 3: return automation::Lookup::Of(operand.name);
      case 4: return automation::Lookup::Of(operand.index >= 0);
      case 5: return automation::Lookup::Of({});
      case 6: return automation::Lookup::Missing("not there");
      default: return automation::Lookup::Error("never works");
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const automation::ExpressionResult parsed = automation::ExpressionParser::Parse(text);
  if (!parsed.expression) {
    if (parsed.error.empty()) std::abort();
    return 0;
  }
  MixedContext context;
  const automation::Evaluation evaluation = automation::Evaluator::Evaluate(*parsed.expression, context);
  if (evaluation.status == automation::LookupStatus::Ok) {
    const std::string described = automation::Evaluator::Describe(*parsed.expression, evaluation);
    if (described.empty()) std::abort();
  } else if (evaluation.message.empty()) {
    std::abort();
  }
  return 0;
}
