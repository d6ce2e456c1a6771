#pragma once
// ParticleSimulator: steps every live particle system and trail renderer once a frame, in
// scaled time (a time scale of 0 freezes them), at the animation stage. Particle collision
// callbacks are delivered after every system has moved, so a callback may stop, clear or
// destroy any system. A horde carries hundreds of systems and nearly all of them rest (not
// playing, no particles): only the awake ones are walked, in the order the systems were listed,
// so that their draws from the random stream come in the same order as a walk over all.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/WalkList.h"
#include "engine/render/ParticleTypes.h"

namespace engine {

class ParticleSystem;
class PhysicsWorld;
class SceneObject;
class TrailRenderer;

class ParticleSimulator : public EngineService {
 public:
  explicit ParticleSimulator(Engine& engine);
  ~ParticleSimulator() override;

  void Step(float dt);

  std::size_t SystemCount() const { return _systems.Count(); }
  std::size_t TrailCount() const { return _trails.Count(); }

  // Called by the components when they wake and when they are destroyed.
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  // The system plays or has particles: it is walked from the next step on until it rests or
  // is found disabled (it wakes again when enabled).
  void Wake(ParticleSystem& system);
  void Add(TrailRenderer& trail);
  void Remove(TrailRenderer& trail);

 private:
  void Deliver();
  void SimulateAwake(float dt, PhysicsWorld* world);
  void Insert(ParticleSystem& system);
  void Forget(ParticleSystem& system);

  Engine& _engine;
  HookId _hook = 0;
  WalkList<ParticleSystem> _systems;
  std::uint64_t _listed = 0;
  std::vector<ParticleSystem*> _awake;   // by walk order; null: went to rest during the walk
  std::vector<ParticleSystem*> _waking;  // woken during the walk, for the next one
  bool _walking = false;
  WalkList<TrailRenderer> _trails;
  std::vector<ParticleHit> _hitScratch;
  std::vector<std::pair<ParticleSystem*, ParticleHit>> _hits;
};

}  // namespace engine
