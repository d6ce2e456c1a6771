#pragma once
// Material: how a surface is drawn — a shader kind, a tint, a texture and named properties.
// Materials are shared (std::shared_ptr): a change shows on every renderer that uses one;
// per-renderer differences go in a MaterialPropertyBlock.
//   Lit            diffuse light from the directional light, shadows, ambient, fog
//   Unlit          tint x texture x vertex colour, fog
//   Particle       alpha-blended camera-facing quads
//   ParticleAdditive  the same, added to what is behind
//   FadeToColor    lit, then mixed towards "_PassingColor" by "_PassingtoColorA" (0 .. 1)
//   Dissolve       lit, with holes that grow as "_DissolveAmount" falls from 1 (whole) to 0
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/render/PropertySet.h"
#include "engine/render/Textures.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, Particle, ParticleAdditive, FadeToColor, Dissolve };

const char* ShaderKindName(ShaderKind kind);

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, glm::vec4 color = glm::vec4(1), std::string name = {});
  Material(const Material& other);
  Material& operator=(const Material& other);

  static std::shared_ptr<Material> Create(ShaderKind shader, glm::vec4 color = glm::vec4(1), std::string name = {});

  std::string name;
  ShaderKind shader;
  glm::vec4 color;          // "_Color"
  TextureId texture = 0;    // 0: plain white
  bool transparent = false;  // alpha-blended meshes: drawn after the opaque ones, back to front
  bool doubleSided = false;

  // Unknown names read as the fallback. "_Color" is the `color` field.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0) const;
  bool HasFloat(std::string_view name) const;
  void SetColor(std::string_view name, glm::vec4 value);
  glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(1)) const;
  bool HasColor(std::string_view name) const;

  const PropertySet& Properties() const { return _properties; }
  float FloatOr(PropertyId id, float fallback) const;
  glm::vec4 ColorOr(PropertyId id, glm::vec4 fallback) const;

  // Drawn with alpha blending, after the opaque queue.
  bool IsTransparent() const;
  // Never reused within a process; renderers batch by it.
  std::uint32_t Id() const { return _id; }

 private:
  PropertySet _properties;
  std::uint32_t _id;
};

}  // namespace engine
