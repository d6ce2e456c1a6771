/*
 * Stores override values by property id, resolving each name on the way in and out.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  _values.SetFloat(ShaderProperty::Id(name), value);
}

// "_Color" gets no special treatment here, unlike in Material: it is stored as an ordinary entry,
// so RemoveColor can take it out again.
void MaterialPropertyBlock::SetColor(std::string_view name, glm::vec4 value) {
  _values.SetColor(ShaderProperty::Id(name), value);
}

void MaterialPropertyBlock::RemoveColor(std::string_view name) { _values.RemoveColor(ShaderProperty::Id(name)); }

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
  return _values.FindFloat(ShaderProperty::Id(name)).value_or(fallback);
}

glm::vec4 MaterialPropertyBlock::GetColor(std::string_view name, glm::vec4 fallback) const {
  return _values.FindColor(ShaderProperty::Id(name)).value_or(fallback);
}

}  // namespace engine
