#pragma once
// FieldEffects: the bursts that mark what happened on the field: dust and clods where a ditch
// is dug, a crack of ice where a frozen enemy shatters, a wide splash where an enemy falls into
// the water. Each kind is a small pool of cosmetic particle systems (their randomness never
// touches the game's), played round robin where they are wanted.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace VellTemplate {

enum class FieldEffect { DigDust, DigClods, IceCrack, Splash };

class FieldEffects : public engine::Component {
 public:
  // By FieldEffect, each a pool.
  std::vector<engine::Ref<engine::ParticleSystem>> digDust, digClods, iceCracks, splashes;

  void Play(FieldEffect effect, glm::vec3 at);
  // Bursts of `effect` with particles alive.
  int Alive(FieldEffect effect) const;

  void Inspect(engine::Inspector& inspector) const override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>>& Pool(FieldEffect effect);
  const std::vector<engine::Ref<engine::ParticleSystem>>& Pool(FieldEffect effect) const;
  std::size_t _next[4] = {0, 0, 0, 0};
};

}  // namespace VellTemplate
