#pragma once
// ExpressionParser: text to Expression (see Expression.h for the syntax). Flat grammar, no
// recursion: any input is parsed in one pass over its characters.
#include <optional>
#include <string>
#include <string_view>

#include "automation/text/Expression.h"

namespace automation {

struct ExpressionResult {
  std::optional<Expression> expression;
  std::string error;  // empty on success
  std::string word;   // the part of the text at fault
};

class ExpressionParser {
 public:
  static ExpressionResult Parse(std::string_view text);
};

}  // namespace automation
