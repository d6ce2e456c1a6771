/*
 * Checks index, type and finiteness in turn, so a bad argument gives `fallback` instead of an
 * error.
 */
#include "engine/core/Arguments.h"

#include <cmath>

namespace engine {

double NumberArgument(const std::vector<Value>& args, std::size_t index, double fallback) {
  const double* number = index < args.size() ? std::get_if<double>(&args[index]) : nullptr;
  return number && std::isfinite(*number) ? *number : fallback;
}

}  // namespace engine
