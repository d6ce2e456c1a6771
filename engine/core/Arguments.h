#pragma once
// Reading the arguments of a scripted call (`call Class.Method ARGS`), which come from outside and
// may be of any type or none.
#include <cstddef>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

// The argument at `index` as a finite number; `fallback` when it is missing, not a number, or
// NaN or infinite (which no integer conversion survives).
double NumberArgument(const std::vector<Value>& args, std::size_t index, double fallback);

}  // namespace engine
