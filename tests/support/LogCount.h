#pragma once
// Counts the warnings logged since the last Log::Clear, all of them or those holding a text.
#include <cstddef>
#include <string_view>

#include "engine/core/Log.h"

namespace testsupport {

inline std::size_t Warnings(std::string_view part = {}) {
  std::size_t n = 0;
  for (const engine::LogLine& line : engine::Log::Lines())
    n += line.level == engine::LogLevel::Warning && line.text.find(part) != std::string_view::npos;
  return n;
}

}  // namespace testsupport
