/*
 * Hands out materials from one process-wide set. Apart from Balloon, each material getter fills
 * its slot on the first request and returns that same pointer afterwards, so a property written
 * through one holder shows on everything drawn with that material. Clear empties the set, and the
 * getters then build new materials on demand.
 */
#include "art/models/Materials.h"

#include <map>
#include <string>

#include "art/Palette.h"
#include "art/icons/Icons.h"
#include "engine/render/BuiltinTextures.h"

namespace art {
namespace {

using engine::Material;
using engine::ShaderKind;

struct Shared {
  std::shared_ptr<Material> standard, glow, water, enemyDefault, enemyIce, ghost, trail;
  // Keyed by texture name and blend together, so one texture can have both an additive and an
  // alpha-blended material.
  std::map<std::pair<std::string, bool>, std::shared_ptr<Material>> particles;
};

Shared& State() {
  static Shared shared;
  return shared;
}

// The slot is taken by reference so that the new material is kept in the shared set; shader,
// colour and name count only while the slot is empty.
std::shared_ptr<Material> Make(std::shared_ptr<Material>& slot, ShaderKind shader, glm::vec4 color, const char* name) {
  if (!slot) slot = Material::Create(shader, color, name);
  return slot;
}

}  // namespace

std::shared_ptr<Material> Materials::Standard() { return Make(State().standard, ShaderKind::Lit, glm::vec4(1), "Standard"); }

std::shared_ptr<Material> Materials::Glow() { return Make(State().glow, ShaderKind::Unlit, glm::vec4(1), "Glow"); }

std::shared_ptr<Material> Materials::Water() {
  auto& slot = State().water;
  if (!slot) {
    slot = Material::Create(ShaderKind::Lit, glm::vec4(1, 1, 1, 0.88f), "Water");
    slot->transparent = true;
  }
  return slot;
}

glm::vec4 Materials::PassingColor() { return Palette::kAsh; }

std::shared_ptr<Material> Materials::EnemyDefault() {
  auto& slot = State().enemyDefault;
  if (!slot) {
    slot = Material::Create(ShaderKind::FadeToColor, glm::vec4(1), "EnemyDefault");
    slot->SetColor("_PassingColor", PassingColor());
    // Zero leaves the body in its own colours until something raises it towards ash.
    slot->SetFloat("_PassingtoColorA", 0);
  }
  return slot;
}

std::shared_ptr<Material> Materials::EnemyIce() {
  auto& slot = State().enemyIce;
  if (!slot) {
    // The tint pulls every body colour towards ice, and the body is washed most of the way to a
    // pale frost (the frozen enemy carries the wash in its block): read at a glance on a phone,
    // while the shapes still show through.
    slot = Material::Create(ShaderKind::FadeToColor, {0.62f, 0.9f, 1.35f, 1}, "EnemyIce");
    slot->SetColor("_PassingColor", Palette::kIce);
    slot->SetFloat("_PassingtoColorA", 0.6f);
  }
  return slot;
}

std::shared_ptr<Material> Materials::Balloon() {
  auto material = Material::Create(ShaderKind::Dissolve, glm::vec4(1), "Balloon");
  material->SetFloat("_DissolveAmount", 1);
  material->SetColor("_DissolveEdgeColor", Palette::kFireHot);
  return material;
}

std::shared_ptr<Material> Materials::Ghost() {
  auto& slot = State().ghost;
  if (!slot) {
    slot = Material::Create(ShaderKind::Unlit, glm::vec4(1), "Ghost");
    slot->transparent = true;
    slot->doubleSided = true;
  }
  return slot;
}

std::shared_ptr<Material> Materials::Particle(std::string_view texture, bool additive) {
  // For a new key operator[] inserts a null pointer, which the test below then fills.
  auto& slot = State().particles[{std::string(texture), additive}];
  if (!slot) {
    slot = Material::Create(additive ? ShaderKind::ParticleAdditive : ShaderKind::Particle, glm::vec4(1),
                            std::string("Particle ") + std::string(texture));
    slot->texture = Icons::Texture(texture);
  }
  return slot;
}

std::shared_ptr<Material> Materials::Trail() {
  auto& slot = State().trail;
  if (!slot) {
    slot = Material::Create(ShaderKind::Particle, glm::vec4(1), "Trail");
    slot->texture = engine::BuiltinTextures::SoftCircle();
  }
  return slot;
}

// Drops only the set's own references: a renderer that still holds a material keeps it alive, and
// the next request makes a different one.
void Materials::Clear() { State() = Shared{}; }

}  // namespace art
