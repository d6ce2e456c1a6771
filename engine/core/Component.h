#pragma once
// Component: behaviour attached to a scene object. The engine calls, in this order over a
// component's life: Awake (its object first active), OnEnable, Start (before its first
// frame step), FixedUpdate / Update / LateUpdate, OnDisable, OnDestroy. Trigger and
// particle-collision callbacks come from the physics and particle layers.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Inspector.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;
struct RoutineState;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& GetSceneObject() const { return *_owner; }
  Transform& GetTransform() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const { return _live; }
  bool IsDestroyed() const { return _destroyed; }
  bool HasStarted() const { return _started; }

  // The class name without namespaces, as scripts and the inspector know it ("LevelManager").
  std::string_view TypeName() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
  void StopAllRoutines();

  // Lifecycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The three steps below: a component that does not override one is not called for it again
  // after the first time (the base versions note that they are empty). Never call them from an
  // override.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnParticleCollision(SceneObject&) {}
  // The same hit with the world point where the particle struck; by default the plain call.
  virtual void OnParticleCollisionAt(SceneObject& hit, glm::vec3) { OnParticleCollision(hit); }

  // After SetEnabled changed the flag, whether or not the component's life changed with it.
  virtual void OnEnabledChanged() {}
  // After its object moved to another layer.
  virtual void OnLayerChanged() {}
  // After it or its object was marked for destruction at the frame's end (it lives until then).
  virtual void OnMarkedForDestruction() {}

  // The fields a script or the debug overlay may read.
  virtual void Inspect(Inspector&) const {}
  // A public operation by name (scripted `call`, animation events). False: no such method.
  virtual bool Invoke(std::string_view method, const std::vector<Value>& args);

 private:
  friend class SceneObject;
  friend class Engine;

  // Calls Awake, OnEnable or OnDisable as the object's and component's state now ask.
  void RefreshLife();
  void RunStart();

  enum Step : int { kFixedUpdateStep = 0, kUpdateStep = 1, kLateUpdateStep = 2 };
  void MarkStepEmpty(Step step);
  // Live, started and the empty steps, packed for the engine's step walks.
  static constexpr std::uint8_t kLiveBit = 1, kStartedBit = 2;
  static constexpr std::uint8_t EmptyStepBit(int step) { return static_cast<std::uint8_t>(4u << step); }
  std::uint8_t LifeBits() const {
    return static_cast<std::uint8_t>((_live ? kLiveBit : 0) | (_started ? kStartedBit : 0) | (_emptySteps << 2));
  }

  SceneObject* _owner = nullptr;
  std::size_t _engineIndex = 0;
  std::uint8_t _emptySteps = 0;  // steps whose base version ran: nothing to call
  std::vector<std::weak_ptr<RoutineState>> _routines;
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;
  bool _started = false;
  bool _destroyed = false;
  bool _waitingForBatch = false;
};

}  // namespace engine
