/*
 * Passes requests for enemy models, effects and sounds on to the art library and evens out what
 * comes back, so that effects start out stopped and a sound is either playable or null.
 */
#include "game/enemies/EnemyLooks.h"

#include <string>

#include "art/Models.h"
#include "art/models/Effects.h"
#include "art/sounds/Sounds.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

engine::SceneObject* EnemyLooks::Build(std::string_view kind, bool boss, engine::Scene& scene) {
  return boss ? art::Models::Boss(scene) : art::Models::Enemy(kind, scene);
}

engine::MeshRenderer* EnemyLooks::Body(const engine::SceneObject& model) { return art::Models::BodyRenderer(model); }

std::vector<engine::SceneObject*> EnemyLooks::BulletPoints(const engine::SceneObject& model) {
  return art::Models::BulletPoints(model);
}

engine::ParticleSystem* EnemyLooks::Effect(std::string_view name, engine::SceneObject& parent, bool playOnActivate) {
  engine::SceneObject* object = art::Effects::Create(name, parent);
  object->transform.SetLocalPosition({0, 1, 0});
  auto* effect = object->GetComponent<engine::ParticleSystem>();
  // An effect object that comes without a particle system gets one, so the lines below can rely on
  // it.
  if (!effect) effect = object->AddComponent<engine::ParticleSystem>();
  effect->Stop(true);  // made on an active object, it started at once
  effect->playOnEnable = playOnActivate;
  // Switched off last, so that the next activation starts the effect through playOnEnable.
  if (playOnActivate) object->SetActive(false);
  return effect;
}

std::shared_ptr<const engine::AudioClip> EnemyLooks::Sound(std::string_view name) {
  auto clip = art::Sounds::Get(name);
  // Callers need to test only for null.
  return clip && !clip->IsEmpty() ? clip : nullptr;
}
