#pragma once
// ParticleSimulator: steps every live particle system and trail renderer once a frame, in
// scaled time (a time scale of 0 freezes them), at the animation stage. Particle collision
// callbacks are delivered after every system has moved, so a callback may stop, clear or
// destroy any system.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/WalkList.h"
#include "engine/render/ParticleTypes.h"

namespace engine {

class ParticleSystem;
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
  void Add(TrailRenderer& trail);
  void Remove(TrailRenderer& trail);

 private:
  void Deliver();

  Engine& _engine;
  HookId _hook = 0;
  WalkList<ParticleSystem> _systems;
  WalkList<TrailRenderer> _trails;
  std::vector<ParticleHit> _hitScratch;
  std::vector<std::pair<ParticleSystem*, ParticleHit>> _hits;
};

}  // namespace engine
