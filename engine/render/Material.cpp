/*
 * Holds a surface's shader, tint and named values, and gives each material object an id of its
 * own. Access by name turns the name into a PropertyId and then works on the property set.
 * "_Color" is the exception: the colour functions send it to the `color` field, so the tint has a
 * single home.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {
namespace {

// Counts up from 1; the atomic keeps ids distinct when materials are made on several threads.
std::uint32_t NextMaterialId() {
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

}  // namespace

const char* ShaderKindName(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Lit: return "Lit";
    case ShaderKind::Unlit: return "Unlit";
    case ShaderKind::Particle: return "Particle";
    case ShaderKind::ParticleAdditive: return "ParticleAdditive";
    case ShaderKind::FadeToColor: return "FadeToColor";
    case ShaderKind::Dissolve: return "Dissolve";
  }
  // Reached only by a value outside the enum. With no default case, compilers can warn when a new
  // kind lacks a name.
  return "Unknown";
}

Material::Material(ShaderKind shaderKind, glm::vec4 tint, std::string materialName)
    : name(std::move(materialName)), shader(shaderKind), color(tint), _id(NextMaterialId()) {}

// A copy is a new material with its own identity, so batches never merge the two.
Material::Material(const Material& other)
    : name(other.name),
      shader(other.shader),
      color(other.color),
      texture(other.texture),
      transparent(other.transparent),
      doubleSided(other.doubleSided),
      _properties(other._properties),
      _id(NextMaterialId()) {}

// Unlike the copy constructor, this keeps the target's own _id: the object stays the same material
// to whoever batches by it, with new contents.
Material& Material::operator=(const Material& other) {
  name = other.name;
  shader = other.shader;
  color = other.color;
  texture = other.texture;
  transparent = other.transparent;
  doubleSided = other.doubleSided;
  _properties = other._properties;
  return *this;
}

std::shared_ptr<Material> Material::Create(ShaderKind shaderKind, glm::vec4 tint, std::string materialName) {
  return std::make_shared<Material>(shaderKind, tint, std::move(materialName));
}

void Material::SetFloat(std::string_view propertyName, float value) {
  _properties.SetFloat(ShaderProperty::Id(propertyName), value);
}

// Looks the name up on each call; code that already holds a PropertyId can call FloatOr directly.
float Material::GetFloat(std::string_view propertyName, float fallback) const {
  return FloatOr(ShaderProperty::Id(propertyName), fallback);
}

bool Material::HasFloat(std::string_view propertyName) const {
  return _properties.FindFloat(ShaderProperty::Id(propertyName)).has_value();
}

void Material::SetColor(std::string_view propertyName, glm::vec4 value) {
  const PropertyId id = ShaderProperty::Id(propertyName);
  // Returning here keeps "_Color" out of _properties. GetColor and HasColor make the same test, so
  // a change to one must reach the others, or the tint could be set in one place and read from
  // another.
  if (id == ShaderProperty::Color()) {
    color = value;
    return;
  }
  _properties.SetColor(id, value);
}

glm::vec4 Material::GetColor(std::string_view propertyName, glm::vec4 fallback) const {
  return ColorOr(ShaderProperty::Id(propertyName), fallback);
}

bool Material::HasColor(std::string_view propertyName) const {
  const PropertyId id = ShaderProperty::Id(propertyName);
  // True for "_Color" even if nobody set it, since the field has a value from construction;
  // GetColor likewise never uses its fallback for that name.
  return id == ShaderProperty::Color() || _properties.FindColor(id).has_value();
}

float Material::FloatOr(PropertyId id, float fallback) const { return _properties.FindFloat(id).value_or(fallback); }

glm::vec4 Material::ColorOr(PropertyId id, glm::vec4 fallback) const {
  if (id == ShaderProperty::Color()) return color;
  return _properties.FindColor(id).value_or(fallback);
}

bool Material::IsTransparent() const {
  // The two particle shaders count as transparent whatever the flag says; the other kinds follow
  // the flag.
  return transparent || shader == ShaderKind::Particle || shader == ShaderKind::ParticleAdditive;
}

}  // namespace engine
