#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 10;  // a long stall drops time instead of spiralling
constexpr std::size_t kFetchAhead = 4;        // step walks: how many entries ahead an object is fetched
}  // namespace

Engine::Engine() : _scenes(*this) {
  assert(!g_engine && "only one Engine may exist at a time");
  g_engine = this;
  Time::Reset();
}

Engine::~Engine() {
  _scenes.UnloadAll();
  _routines.StopAll();
  while (!_services.empty()) _services.pop_back();  // newest first: later services may use earlier ones
  g_engine = nullptr;
}

Engine& Engine::Current() {
  assert(g_engine && "no Engine exists");
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

HookId Engine::AddHook(Stage stage, std::function<void(float)> step) {
  _hooks.push_back({++_nextHook, stage, std::move(step)});
  return _nextHook;
}

void Engine::RemoveHook(HookId id) {
  std::erase_if(_hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(Stage stage, float delta) {
  for (std::size_t i = 0; i < _hooks.size(); ++i)
    if (_hooks[i].stage == stage) {
      auto step = _hooks[i].step;  // a hook may remove itself
      step(delta);
    }
}

void Engine::Frame(float unscaledDelta) {
  Time::BeginFrame(unscaledDelta);
  // Input reaches only started components (a tap in a new scene's first frame found its
  // listeners unsubscribed); what the input itself brings to life starts in the second pass.
  RunStarts();
  RunHooks(Stage::Input, unscaledDelta);
  RunStarts();
  RunPhysicsSteps();
  WalkLive(Component::kUpdateStep, &Component::Update);
  _routines.ResumeReady();
  RunHooks(Stage::Tweens, Time::DeltaTime());
  RunHooks(Stage::Navigation, Time::DeltaTime());
  RunHooks(Stage::Animation, Time::DeltaTime());
  WalkLive(Component::kLateUpdateStep, &Component::LateUpdate);
  RunHooks(Stage::Render, unscaledDelta);
  _routines.ResumeEndOfFrame();
  FlushDestroyed();
  _scenes.ApplyPendingLoad();
  Compact();
}

void Engine::RunStarts() {
  // By index: a Start may bring components to life, which start in this same pass.
  for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
    auto* c = static_cast<Component*>(Object::Find(_pendingStarts[i]));
    if (c && c->_live && !c->_started) c->RunStart();
  }
  _pendingStarts.clear();
}

void Engine::QueueStart(Component& component) { _pendingStarts.push_back(component.Id()); }

void Engine::RunPhysicsSteps() {
  _physicsAccumulator += Time::DeltaTime();
  int steps = 0;
  // At a faster game speed a frame takes more steps of the same length, and a stall as many more.
  const int maxSteps = static_cast<int>(std::ceil(kMaxPhysicsStepsPerFrame * std::max(1.0f, Time::GameSpeed())));
  while (_physicsAccumulator + 1e-7 >= Time::kFixedDeltaTime) {
    _physicsAccumulator -= Time::kFixedDeltaTime;
    if (++steps > maxSteps) {
      _physicsAccumulator = 0;
      break;
    }
    Time::SetPhysicsStep(true);
    WalkLive(Component::kFixedUpdateStep, &Component::FixedUpdate);
    RunHooks(Stage::Physics, Time::kFixedDeltaTime);
    Time::SetPhysicsStep(false);
  }
}

void Engine::WalkLive(int step, void (Component::*call)()) {
  if (_stepCallersStale) RebuildStepCallers();
  // By index up to today's size: components added now wait for the next walk; the list is
  // only rebuilt between walks, and nothing is freed or moved before the frame ends.
  ++_walks;
  const std::vector<std::uint32_t>& callers = _stepCallers[step];
  const std::uint8_t wanted = Component::kLiveBit | Component::kStartedBit;
  const std::uint8_t asked = wanted | Component::EmptyStepBit(step);
  const std::size_t n = callers.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kFetchAhead < n) {
      // A horde's components lie apart and leave the cache between frames: the call a few
      // entries ahead has its object asked for now, so that its first read does not wait.
      const std::uint32_t ahead = callers[i + kFetchAhead];
      if ((_lifeBits[ahead] & asked) == wanted) __builtin_prefetch(_components[ahead]);
    }
    const std::uint32_t place = callers[i];
    if ((_lifeBits[place] & asked) == wanted) (_components[place]->*call)();
  }
  --_walks;
}

void Engine::RebuildStepCallers() {
  _stepCallersStale = false;
  for (int step = 0; step < 3; ++step) {
    std::vector<std::uint32_t>& callers = _stepCallers[step];
    callers.clear();
    const std::uint8_t empty = Component::EmptyStepBit(step);
    const std::uint8_t emptyForItsKind = static_cast<std::uint8_t>(1u << step);
    for (std::size_t i = 0; i < _components.size(); ++i)
      if (_components[i] && !(_lifeBits[i] & empty) && !(_kindOf[i]->emptySteps & emptyForItsKind))
        callers.push_back(static_cast<std::uint32_t>(i));
  }
}

void Engine::NoteLife(const Component& component) { _lifeBits[component._engineIndex] = component.LifeBits(); }

void Engine::NoteEmptyStep(const Component& component, int step) {
  NoteLife(component);
  _kindOf[component._engineIndex]->emptySteps |= static_cast<std::uint8_t>(1u << step);
  _stepCallersStale = true;
}

void Engine::RegisterComponent(Component* component) {
  component->_engineIndex = _components.size();
  _components.push_back(component);
  _lifeBits.push_back(component->LifeBits());
  _kindOf.push_back(&_kinds[std::type_index(typeid(*component))]);
  ++_componentsRegistered;
  _stepCallersStale = true;
  if (InBatch()) {
    component->_waitingForBatch = true;
    _batch.push_back(component);
  }
}

void Engine::EndBatch() {
  assert(_batchDepth > 0);
  if (--_batchDepth > 0) return;
  auto batch = std::move(_batch);
  _batch.clear();
  for (Component* c : batch) c->_waitingForBatch = false;
  for (Component* c : batch)
    if (!c->_destroyed || !c->_awoken) c->RefreshLife();
}

bool Engine::IsGone(const Component& c) { return c._destroyed || c._owner->IsDestroyed(); }
bool Engine::IsAlive(const Component& c) { return c._live; }

SceneObject* Engine::FindObject(std::string_view name) const {
  if (Scene* active = _scenes.ActiveScene())
    if (SceneObject* found = active->Find(name)) return found;
  return const_cast<SceneManager&>(_scenes).PersistentScene().Find(name);
}

void Engine::Destroy(SceneObject* object) {
  if (object->_destroyed) return;
  object->_destroyed = true;
  _doomedObjects.push_back(object);
  for (std::size_t i = 0; i < object->_components.size(); ++i) object->_components[i]->OnMarkedForDestruction();
}

void Engine::Destroy(Component* component) {
  if (component->_destroyed) return;
  const bool asleep = !component->_awoken;
  component->_destroyed = true;
  if (asleep) {
    component->_live = false;  // never woke: it never will
    NoteLife(*component);
  }
  _doomedComponents.push_back(component);
  component->OnMarkedForDestruction();
}

void Engine::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
    auto components = std::move(_doomedComponents);
    _doomedComponents.clear();
    for (Component* c : components) {
      if (c->_owner->_destroyed) continue;  // goes with its object below
      c->StopAllRoutines();
      if (c->_live) {
        c->_live = false;
        NoteLife(*c);
        c->OnDisable();
      }
      if (c->_awoken) c->OnDestroy();
      _components[c->_engineIndex] = nullptr;
      _lifeBits[c->_engineIndex] = 0;
      _needsCompact = true;
      _stepCallersStale = true;
      auto& owned = c->_owner->_components;
      std::erase_if(owned, [c](const auto& p) { return p.get() == c; });
    }
    auto objects = std::move(_doomedObjects);
    _doomedObjects.clear();
    for (SceneObject* o : objects) DestroyNow(*o);
  }
}

void Engine::TearDown(SceneObject& object) {
  object._destroyed = true;
  for (auto& c : object._components) {
    c->_destroyed = true;
    c->StopAllRoutines();
    if (c->_live) {
      c->_live = false;
      NoteLife(*c);
      c->OnDisable();
    }
  }
  for (auto& c : object._components)
    if (c->_awoken) c->OnDestroy();
  auto children = object.transform.Children();
  for (Transform* child : children) TearDown(child->GetSceneObject());
}

void Engine::DestroyNow(SceneObject& root) {
  root.transform.SetParent(nullptr, false);
  TearDown(root);
  // Collect the subtree, then free it; nothing outside points into it any more.
  std::vector<SceneObject*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->transform.Children()) subtree.push_back(&child->GetSceneObject());
  for (SceneObject* o : subtree) {
    for (auto& c : o->_components) {
      _components[c->_engineIndex] = nullptr;
      _lifeBits[c->_engineIndex] = 0;
    }
    auto owned = o->GetScene().Take(o);  // freed at the end of this scope
  }
  _needsCompact = true;
  _stepCallersStale = true;
}

void Engine::Compact() {
  if (!_needsCompact || _walks > 0) return;
  _needsCompact = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _components.size(); ++i) {
    if (!_components[i]) continue;
    _components[kept] = _components[i];
    _lifeBits[kept] = _lifeBits[i];
    _kindOf[kept] = _kindOf[i];
    _components[kept]->_engineIndex = kept;
    ++kept;
  }
  _components.resize(kept);
  _lifeBits.resize(kept);
  _kindOf.resize(kept);
  _stepCallersStale = true;
  if (Scene* active = _scenes.ActiveScene()) active->CloseManyGaps();
  _scenes.PersistentScene().CloseManyGaps();
}

}  // namespace engine
