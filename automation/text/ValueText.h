#pragma once
// ValueText: how scripts print values: 3, 0.25, "text", true, none.
#include <string>

#include "engine/core/Value.h"

namespace automation {

std::string ValueText(const engine::Value& value);
// The words a scripted `call` passes: "quoted" texts, true/false, numbers; any other bare word
// is a text.
engine::Value ArgumentValue(const std::string& word, bool quoted);

}  // namespace automation
