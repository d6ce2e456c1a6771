#pragma once
// Evaluator: checks an Expression against whatever answers the paths (the running game, or a
// fake in tests and fuzzing). Comparisons: numbers with any operator (~= within 1e-4); texts
// by ==, != and alphabetical order; true/false and none by == and != only. Values of two
// different kinds are never equal, and ordering them is an error. A lone operand holds when it
// is true, a number other than 0 or a non-empty text.
#include <string>

#include "automation/text/Expression.h"

namespace automation {

enum class LookupStatus {
  Ok,
  Missing,  // not there now (no such object or instance yet); `until` keeps waiting
  Error,    // can never work as written (no such field, wrong kinds); a script error
};

struct Lookup {
  LookupStatus status = LookupStatus::Ok;
  engine::Value value;
  std::string message;

  static Lookup Of(engine::Value value) { return {LookupStatus::Ok, std::move(value), {}}; }
  static Lookup Missing(std::string message) { return {LookupStatus::Missing, {}, std::move(message)}; }
  static Lookup Error(std::string message) { return {LookupStatus::Error, {}, std::move(message)}; }
};

class EvalContext {
 public:
  virtual ~EvalContext() = default;
  // Answers every operand kind but Literal.
  virtual Lookup Read(const Operand& operand) = 0;
};

struct Evaluation {
  LookupStatus status = LookupStatus::Ok;
  std::string message;  // why it could not be evaluated
  std::string word;     // the operand at fault
  engine::Value left;
  engine::Value right;
  bool holds = false;
};

class Evaluator {
 public:
  static constexpr double kNear = 1e-4;
  static Evaluation Evaluate(const Expression& expression, EvalContext& context);
  // "(left = 3, right = 5)" or "(value = false)": the values a failure line shows.
  static std::string Describe(const Expression& expression, const Evaluation& evaluation);
};

}  // namespace automation
