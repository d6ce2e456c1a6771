#pragma once
// PropertySet: named float and colour values, as a material or a property block holds them.
// A handful of entries at most, so a flat list beats a map.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/ShaderProperty.h"

namespace engine {

class PropertySet {
 public:
  void SetFloat(PropertyId id, float value);
  void SetColor(PropertyId id, glm::vec4 value);
  // Gone again: the material's own value shows through.
  void RemoveColor(PropertyId id);
  std::optional<float> FindFloat(PropertyId id) const;
  std::optional<glm::vec4> FindColor(PropertyId id) const;

  bool Empty() const { return _floats.empty() && _colors.empty(); }
  void Clear();
  const std::vector<std::pair<PropertyId, float>>& Floats() const { return _floats; }
  const std::vector<std::pair<PropertyId, glm::vec4>>& Colors() const { return _colors; }

 private:
  std::vector<std::pair<PropertyId, float>> _floats;
  std::vector<std::pair<PropertyId, glm::vec4>> _colors;
};

}  // namespace engine
