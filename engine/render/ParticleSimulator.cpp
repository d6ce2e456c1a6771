#include "engine/render/ParticleSimulator.h"

#include <algorithm>
#include <utility>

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
  for (const ParticleSystem* s : _awake) collides = collides || (s->collisions && s->IsActiveAndEnabled() && s->IsAlive());
  PhysicsWorld* world = collides ? &_engine.Service<PhysicsWorld>() : nullptr;
  if (world) world->SyncTransforms();  // one sync for every segment cast of this frame
  SimulateAwake(dt, world);
  _trails.Walk([dt](TrailRenderer& t) {
    if (t.IsActiveAndEnabled()) t.Simulate(dt);
  });
  Deliver();
}

// A resting system would do nothing in Simulate, so leaving it out changes nothing. One that
// is disabled (or on an inactive object) while it still has particles keeps them, as they are,
// and is left out too until OnEnable wakes it again: the walk is kept by order, not by waking.
void ParticleSimulator::SimulateAwake(float dt, PhysicsWorld* world) {
  _walking = true;
  for (ParticleSystem*& s : _awake) {
    if (!s) continue;
    const bool live = s->IsActiveAndEnabled();
    if (live) {
      _hitScratch.clear();
      s->Simulate(dt, world, _hitScratch);
      for (const ParticleHit& hit : _hitScratch) _hits.emplace_back(s, hit);
    }
    if (!live || !s->IsAlive()) {
      s->_awake = false;
      s = nullptr;
    }
  }
  _walking = false;
  std::erase(_awake, nullptr);
  for (ParticleSystem* s : std::exchange(_waking, {})) Insert(*s);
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

void ParticleSimulator::Add(ParticleSystem& system) {
  _systems.Add(system);
  if (system._walkOrder == 0) system._walkOrder = ++_listed;  // listed twice: the first place stays
  if (system.IsAlive()) Wake(system);
}

void ParticleSimulator::Remove(ParticleSystem& system) {
  _systems.Remove(system);
  system._walkOrder = 0;
  if (system._awake) Forget(system);
}

void ParticleSimulator::Wake(ParticleSystem& system) {
  if (system._awake) return;
  system._awake = true;
  if (_walking) _waking.push_back(&system);
  else Insert(system);
}

void ParticleSimulator::Insert(ParticleSystem& system) {
  const auto at = std::upper_bound(_awake.begin(), _awake.end(), system._walkOrder,
                                   [](std::uint64_t order, const ParticleSystem* s) { return order < s->_walkOrder; });
  _awake.insert(at, &system);
}

void ParticleSimulator::Forget(ParticleSystem& system) {
  system._awake = false;
  std::erase(_waking, &system);
  auto it = std::find(_awake.begin(), _awake.end(), &system);
  if (it == _awake.end()) return;
  if (_walking) *it = nullptr;
  else _awake.erase(it);
}
void ParticleSimulator::Add(TrailRenderer& trail) { _trails.Add(trail); }
void ParticleSimulator::Remove(TrailRenderer& trail) { _trails.Remove(trail); }

}  // namespace engine
