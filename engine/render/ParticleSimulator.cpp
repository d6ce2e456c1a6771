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
  for (ParticleSystem* s : _systems)
    if (s) s->_simulator = nullptr;
  for (TrailRenderer* t : _trails)
    if (t) t->_simulator = nullptr;
}

void ParticleSimulator::Step(float dt) {
  if (!(dt > 0)) return;
  _stepping = true;
  PhysicsWorld* world = nullptr;
  for (ParticleSystem* s : _systems)
    if (s && s->collisions && s->IsActiveAndEnabled() && s->IsAlive()) {
      // One sync for every segment cast of this frame.
      world = &_engine.Service<PhysicsWorld>();
      world->SyncTransforms();
      break;
    }
  for (std::size_t i = 0; i < _systems.size(); ++i) {
    ParticleSystem* s = _systems[i];
    if (!s || !s->IsActiveAndEnabled()) continue;
    _hitScratch.clear();
    s->Simulate(dt, world, _hitScratch);
    for (SceneObject* hit : _hitScratch) _hits.emplace_back(s, hit);
  }
  for (std::size_t i = 0; i < _trails.size(); ++i)
    if (TrailRenderer* t = _trails[i]; t && t->IsActiveAndEnabled()) t->Simulate(dt);
  _stepping = false;
  std::erase(_systems, nullptr);
  std::erase(_trails, nullptr);
  Deliver();
}

void ParticleSimulator::Deliver() {
  auto hits = std::move(_hits);
  _hits.clear();
  for (auto [system, hit] : hits) {
    const auto& components = system->GetSceneObject().Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i)
      if (components[i]->IsActiveAndEnabled()) components[i]->OnParticleCollision(*hit);
  }
}

template <class T>
void ParticleSimulator::Drop(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  if (_stepping) {
    *it = nullptr;  // the walk in progress skips it; compacted when the walk ends
  } else {
    list.erase(it);
  }
}

void ParticleSimulator::Add(ParticleSystem& system) { _systems.push_back(&system); }
void ParticleSimulator::Remove(ParticleSystem& system) { Drop(_systems, &system); }
void ParticleSimulator::Add(TrailRenderer& trail) { _trails.push_back(&trail); }
void ParticleSimulator::Remove(TrailRenderer& trail) { Drop(_trails, &trail); }

}  // namespace engine
