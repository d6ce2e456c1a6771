#include "engine/render/ParticleSimulator.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

ParticleSimulator::ParticleSimulator(Engine& engine) : _engine(engine) {
  _hook = _engine.AddHook(Stage::Animation, [this](float dt) { Step(dt); });
}

ParticleSimulator::~ParticleSimulator() {
  _engine.RemoveHook(_hook);
  _systems.ForEach([](ParticleSystem& s) { s._simulator = nullptr; });
  _trails.ForEach([](TrailRenderer& t) { t._simulator = nullptr; });
}

void ParticleSimulator::Step(float dt) {
  if (!(dt > 0)) return;
  bool collides = false;
  _systems.ForEach([&](const ParticleSystem& s) {
    collides = collides || (s.collisions && s.IsActiveAndEnabled() && s.IsAlive());
  });
  PhysicsWorld* world = collides ? &_engine.Service<PhysicsWorld>() : nullptr;
  if (world) world->SyncTransforms();  // one sync for every segment cast of this frame
  _systems.Walk([&](ParticleSystem& s) {
    if (!s.IsActiveAndEnabled()) return;
    _hitScratch.clear();
    s.Simulate(dt, world, _hitScratch);
    for (const ParticleHit& hit : _hitScratch) _hits.emplace_back(&s, hit);
  });
  _trails.Walk([dt](TrailRenderer& t) {
    if (t.IsActiveAndEnabled()) t.Simulate(dt);
  });
  Deliver();
}

void ParticleSimulator::Deliver() {
  auto hits = std::move(_hits);
  _hits.clear();
  for (auto [system, hit] : hits) {
    const auto& components = system->GetSceneObject().Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i)
      if (components[i]->IsActiveAndEnabled()) components[i]->OnParticleCollisionAt(*hit.object, hit.point);
  }
}

void ParticleSimulator::Add(ParticleSystem& system) { _systems.Add(system); }
void ParticleSimulator::Remove(ParticleSystem& system) { _systems.Remove(system); }
void ParticleSimulator::Add(TrailRenderer& trail) { _trails.Add(trail); }
void ParticleSimulator::Remove(TrailRenderer& trail) { _trails.Remove(trail); }

}  // namespace engine
