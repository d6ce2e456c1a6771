#pragma once
// Engine: the frame loop. One frame, in order:
//   input -> first-frame calls (Start) -> physics steps (FixedUpdate, then the physics
//   stage, per fixed step of scaled time) -> Update -> routines -> tweens -> navigation ->
//   animation -> LateUpdate -> render -> end-of-frame routines -> destruction -> scene load.
// Components are walked in creation order. A component added during a walk gets its first
// call in the next stage that starts after it was added; a destroyed one is still called
// until the frame ends, then OnDisable and OnDestroy run and its refs turn empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class SceneObject;

enum class Stage { Input, Physics, Tweens, Navigation, Animation, Render };

using HookId = std::uint64_t;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run. Exactly one exists at a time.
  static Engine& Current();
  static bool Exists();

  void Frame(float unscaledDelta);

  SceneManager& Scenes() { return _scenes; }
  RoutineScheduler& Routines() { return _routines; }

  // A system's step in the frame; physics hooks run once per fixed step with its delta.
  HookId AddHook(Stage stage, std::function<void(float)> step);
  void RemoveHook(HookId id);

  template <class T>
  T& Service() {
    const std::type_index key(typeid(T));
    for (auto& [type, service] : _services)
      if (type == key) return static_cast<T&>(*service);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    _services.emplace_back(key, std::move(made));
    return ref;
  }

  // Objects made between BeginBatch and EndBatch wake (Awake, OnEnable) together at EndBatch,
  // in creation order, after their fields and children have been set up.
  void BeginBatch() { ++_batchDepth; }
  void EndBatch();
  bool InBatch() const { return _batchDepth > 0; }

  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  // Live components in creation order (entries may be null during a frame).
  const std::vector<Component*>& Components() const { return _components; }
  // How many components were ever registered: those since an earlier count are the last
  // entries of the list above (fewer when some of them have gone already).
  std::uint64_t ComponentsRegistered() const { return _componentsRegistered; }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : _components)
      if (auto* t = dynamic_cast<T*>(c); t && !IsGone(*c) && (includeInactive || IsAlive(*c))) found.push_back(t);
    return found;
  }
  // The first object with this name in the active scene, then the persistent one.
  SceneObject* FindObject(std::string_view name) const;

  // Called by SceneObject and Component.
  void RegisterComponent(Component* component);
  void QueueStart(Component& component);
  // A component came to life or rest, or started.
  void NoteLife(const Component& component);
  // A component found one of its steps empty: so will every other of its class.
  void NoteEmptyStep(const Component& component, int step);

 private:
  // What a class of components is known to leave empty: one instance finds it out for all,
  // so that those never called yet (a pool's spare copies) are not walked for it either.
  struct ComponentKind {
    std::uint8_t emptySteps = 0;
  };

  struct Hook {
    HookId id;
    Stage stage;
    std::function<void(float)> step;
  };

  static bool IsGone(const Component& c);
  static bool IsAlive(const Component& c);
  void RunHooks(Stage stage, float delta);
  void RunStarts();
  void RunPhysicsSteps();
  void WalkLive(int step, void (Component::*call)());
  void RebuildStepCallers();
  void FlushDestroyed();
  void DestroyNow(SceneObject& object);
  void TearDown(SceneObject& object);
  void Compact();

  friend class SceneManager;

  RoutineScheduler _routines;
  SceneManager _scenes;
  std::vector<Component*> _components;
  // Beside each entry above: what a step walk asks of it (see Component::LifeBits). A walk reads
  // these, not the components: most of a horde's components are off at any time (its sounds,
  // its effects, its pool's spare copies), and the walk passes them without touching them.
  std::vector<std::uint8_t> _lifeBits;
  std::vector<ComponentKind*> _kindOf;  // beside each entry: its class
  std::unordered_map<std::type_index, ComponentKind> _kinds;  // nodes stay where they are
  std::uint64_t _componentsRegistered = 0;
  std::vector<Component*> _batch;
  // Per step (fixed, frame, late), the components that may have something to do in it, in
  // creation order, as places in the list above: most components (labels, images, colliders)
  // have no frame steps at all.
  std::vector<std::uint32_t> _stepCallers[3];
  int _walks = 0;  // step walks in progress: the component list keeps its places meanwhile
  bool _stepCallersStale = true;
  std::vector<ObjectId> _pendingStarts;  // came to life, Start not run yet; ids, as they may die first
  std::vector<SceneObject*> _doomedObjects;
  std::vector<Component*> _doomedComponents;
  std::vector<Hook> _hooks;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> _services;
  HookId _nextHook = 0;
  int _batchDepth = 0;
  double _physicsAccumulator = 0;
  bool _needsCompact = false;
};

}  // namespace engine
