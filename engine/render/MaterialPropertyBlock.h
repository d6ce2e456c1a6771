#pragma once
// MaterialPropertyBlock: float and colour values that override a material for one renderer,
// without touching the shared material. MeshRenderer::SetPropertyBlock copies the values, so
// a component may keep one block, change it and apply it again.
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/render/PropertySet.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float value);
  void SetFloat(PropertyId id, float value) { _values.SetFloat(id, value); }
  void SetColor(std::string_view name, glm::vec4 value);
  void SetColor(PropertyId id, glm::vec4 value) { _values.SetColor(id, value); }
  void RemoveColor(std::string_view name);
  // Names never set read as the fallback.
  float GetFloat(std::string_view name, float fallback = 0) const;
  glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(1)) const;

  bool IsEmpty() const { return _values.Empty(); }
  void Clear() { _values.Clear(); }
  const PropertySet& Values() const { return _values; }

 private:
  PropertySet _values;
};

}  // namespace engine
