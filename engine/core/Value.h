#pragma once
// Value: what the inspector reads out of a component and what scripted calls pass in.
#include <string>
#include <variant>

namespace engine {

using Value = std::variant<std::monostate, bool, double, std::string>;

}  // namespace engine
