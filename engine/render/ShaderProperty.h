#pragma once
// ShaderProperty: material property names ("_PassingtoColorA") as small integers, so that
// property blocks compare ids instead of strings every frame. Ids live for the process.
#include <string>
#include <string_view>

namespace engine {

using PropertyId = int;

class ShaderProperty {
 public:
  static PropertyId Id(std::string_view name);
  static const std::string& Name(PropertyId id);  // "" for an unknown id

  // The properties the built-in shaders read.
  static PropertyId Color();            // "_Color": the material's tint
  static PropertyId PassingtoColorA();  // "_PassingtoColorA": 0 own look .. 1 all _PassingColor
  static PropertyId PassingColor();     // "_PassingColor"
  static PropertyId DissolveAmount();   // "_DissolveAmount": 1 whole .. 0 gone
  static PropertyId DissolveEdgeColor();  // "_DissolveEdgeColor": the glow at the dissolving edge
};

}  // namespace engine
