/*
 * Turns an Expression into a verdict by reading its operands, then either testing the lone value
 * for truth or comparing the two. Literals are answered on the spot, while other kinds go through
 * the caller's EvalContext. Nothing is kept between calls, so a result depends on the expression
 * and on what the context answers at that moment. The values read stay in the Evaluation, where
 * Describe finds them for a failure line.
 */
#include "automation/text/Evaluator.h"

#include <cmath>

#include "automation/text/ValueText.h"

namespace automation {
namespace {

Lookup ReadOperand(const Operand& operand, EvalContext& context) {
  if (operand.kind == OperandKind::Literal) return Lookup::Of(operand.literal);
  return context.Read(operand);
}

const char* KindName(const engine::Value& v) {
  if (std::holds_alternative<bool>(v)) return "true/false";
  if (std::holds_alternative<double>(v)) return "number";
  if (std::holds_alternative<std::string>(v)) return "text";
  return "none";
}

bool Truthy(const engine::Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* d = std::get_if<double>(&v)) return *d != 0;
  if (auto* s = std::get_if<std::string>(&v)) return !s->empty();
  return false;
}

template <class T>
bool Ordered(const T& a, const T& b, Compare op) {
  switch (op) {
    case Compare::Less: return a < b;
    case Compare::LessEqual: return a <= b;
    case Compare::Greater: return a > b;
    case Compare::GreaterEqual: return a >= b;
    default: return false;
  }
}

// False with a message when the two values cannot be compared that way.
bool Holds(const engine::Value& a, const engine::Value& b, Compare op, std::string& message) {
  const bool ordering = op != Compare::Equal && op != Compare::NotEqual && op != Compare::Near;
  // Settles mixed kinds first, because the std::get<...>(b) calls below throw unless b holds the
  // same alternative as a.
  if (a.index() != b.index()) {
    if (ordering) {
      message = std::string("cannot order a ") + KindName(a) + " against a " + KindName(b);
      return false;
    }
    return op == Compare::NotEqual;
  }
  if (auto* x = std::get_if<double>(&a)) {
    const double y = std::get<double>(b);
    if (op == Compare::Equal) return *x == y;
    if (op == Compare::NotEqual) return *x != y;
    // The bound is inclusive and absolute: 0.30005 ~= 0.3 holds, as they differ by about 0.00005,
    // while 0.3002 ~= 0.3 does not.
    if (op == Compare::Near) return std::abs(*x - y) <= Evaluator::kNear;
    return Ordered(*x, y, op);
  }
  if (auto* x = std::get_if<std::string>(&a)) {
    const std::string& y = std::get<std::string>(b);
    if (op == Compare::NotEqual) return *x != y;
    // Both == and ~= end here, so ~= on texts means exact equality.
    if (!ordering) return *x == y;
    return Ordered(*x, y, op);
  }
  if (ordering) {
    message = std::string("cannot order ") + KindName(a) + " values";
    return false;
  }
  // Only true/false and none get here. For true != false, a == b is false and so is the right
  // side, so the result is true.
  return (a == b) == (op != Compare::NotEqual);
}

}  // namespace

Evaluation Evaluator::Evaluate(const Expression& expression, EvalContext& context) {
  Evaluation result;
  const Operand* operands[] = {&expression.left, expression.compare ? &expression.right : nullptr};
  engine::Value* values[] = {&result.left, &result.right};
  for (int i = 0; i < 2; ++i) {
    if (!operands[i]) continue;
    Lookup lookup = ReadOperand(*operands[i], context);
    if (lookup.status != LookupStatus::Ok) {
      result.status = lookup.status;
      result.message = std::move(lookup.message);
      result.word = operands[i]->source;
      // A left operand that fails ends the evaluation, so the right one is not read and
      // result.right keeps its default.
      return result;
    }
    *values[i] = std::move(lookup.value);
  }
  if (!expression.compare) {
    result.holds = Truthy(result.left);
    return result;
  }
  std::string message;
  result.holds = Holds(result.left, result.right, *expression.compare, message);
  // Holds returns false for an ordinary mismatch too; only a message marks an error, and then the
  // whole expression is blamed.
  if (!message.empty()) {
    result.status = LookupStatus::Error;
    result.message = std::move(message);
    result.word = expression.source;
  }
  return result;
}

std::string Evaluator::Describe(const Expression& expression, const Evaluation& evaluation) {
  if (!expression.compare) return "(value = " + ValueText(evaluation.left) + ")";
  return "(left = " + ValueText(evaluation.left) + ", right = " + ValueText(evaluation.right) + ")";
}

}  // namespace automation
