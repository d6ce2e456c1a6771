/*
 * Plays one-shot particle bursts from a separate pool per effect. Play moves the next system of
 * the pool to the wanted point and starts it, while a cursor per effect walks round the pool so
 * that bursts close in time use different systems. A pool's size therefore sets how many bursts
 * can overlap before the first is reused.
 */
#include "presentation/feedback/FieldEffects.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/core/SceneObject.h"

namespace VellTemplate {

std::vector<engine::Ref<engine::ParticleSystem>>& FieldEffects::Pool(FieldEffect effect) {
  switch (effect) {
    case FieldEffect::DigDust: return digDust;
    case FieldEffect::DigClods: return digClods;
    case FieldEffect::IceCrack: return iceCracks;
    case FieldEffect::Splash: return splashes;
  }
  // Reached only by a value outside the enum; it gives the function a result on every path.
  return digDust;
}

const std::vector<engine::Ref<engine::ParticleSystem>>& FieldEffects::Pool(FieldEffect effect) const {
  // The cast is for sharing the switch: Pool itself changes nothing, and the result is const again
  // for the caller.
  return const_cast<FieldEffects*>(this)->Pool(effect);
}

void FieldEffects::Play(FieldEffect effect, glm::vec3 at) {
  auto& pool = Pool(effect);
  if (pool.empty()) return;
  // The enum's value is the index, so _next needs as many entries as FieldEffect has values.
  std::size_t& next = _next[static_cast<int>(effect)];
  engine::ParticleSystem* system = pool[next % pool.size()].Get();
  // Moves on before the null check, so an empty entry costs one burst and doesn't block the pool.
  // With three systems the order is 0, 1, 2, 0; the modulo above also covers a pool that has
  // shrunk.
  next = (next + 1) % pool.size();
  if (!system) return;
  // Set before Play, so the burst starts already marked as cosmetic.
  system->cosmetic = true;
  system->GetTransform().SetPosition(at);
  system->GetSceneObject().SetActive(true);
  system->Play();
}

int FieldEffects::Alive(FieldEffect effect) const {
  const auto& pool = Pool(effect);
  return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const auto& s) { return s && s->IsAlive(); }));
}

void FieldEffects::Inspect(engine::Inspector& inspector) const {
  inspector.Field("digDust", Alive(FieldEffect::DigDust))
      .Field("iceCracks", Alive(FieldEffect::IceCrack))
      .Field("splashes", Alive(FieldEffect::Splash));
}

}  // namespace VellTemplate
