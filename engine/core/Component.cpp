/*
 * Takes a component through Awake, OnEnable, Start and OnDisable, and starts and stops its
 * routines. RefreshLife works out whether the component should be live and acts only when that
 * differs from `_live`, so repeated calls do no harm. Start is only queued there; RunStart carries
 * it out.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _owner->transform; }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  OnEnabledChanged();
  RefreshLife();
}

void Component::RefreshLife() {
  if (_waitingForBatch) return;  // the batch's end brings it to life, in creation order
  const bool active = _owner->ActiveInHierarchy() && !_destroyed;
  // Awake does not look at `_enabled`: a disabled component on an active object is still awoken,
  // once.
  if (active && !_awoken) {
    _awoken = true;
    Awake();
    if (_destroyed) return;  // Awake destroyed it (a second copy of a single instance)
  }
  const bool live = active && _enabled && _awoken;
  if (live == _live) return;
  // Stored before the callbacks, so that a RefreshLife call made inside them sees the new state
  // and does not fire them again.
  _live = live;
  Engine::Current().NoteLife(*this);
  if (live) {
    if (!_started) Engine::Current().QueueStart(*this);
    OnEnable();
  } else {
    OnDisable();
  }
}

void Component::RunStart() {
  // Set before Start runs, so that disabling and enabling within Start does not queue it again.
  _started = true;
  Engine::Current().NoteLife(*this);
  Start();
}

std::string_view Component::TypeName() const {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::string> names;
  std::lock_guard lock(mutex);
  auto [it, added] = names.try_emplace(std::type_index(typeid(*this)));
  if (added) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    auto colon = full.rfind("::");
    // "engine::AudioSource" is cached as "AudioSource".
    it->second = colon == std::string::npos ? full : full.substr(colon + 2);
  }
  // The view stays valid because map entries do not move and none is erased.
  return it->second;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_owner->ActiveInHierarchy() || _destroyed) {
    Log::Warning("A routine could not start because the object \"{}\" is inactive or destroyed", _owner->Name());
    return {};
  }
  // Clears out finished routines, so the list does not grow with each start.
  std::erase_if(_routines, [](const auto& w) { return w.expired(); });
  RoutineScheduler& scheduler = Engine::Current().Routines();
  auto state = scheduler.Add(Id(), std::move(routine));
  _routines.push_back(state);  // listed before it runs: its first slice may deactivate us
  scheduler.RunFirstSlice(*state);
  return RoutineHandle(state);
}

void Component::StopAllRoutines() {
  // Only sets a flag on routines that still exist; none is destroyed here.
  for (auto& weak : _routines)
    if (auto state = weak.lock()) state->stopped = true;
  _routines.clear();
}

// These base versions run when a class does not override the step, and tell the engine that it is
// empty.
void Component::FixedUpdate() { MarkStepEmpty(kFixedUpdateStep); }
void Component::Update() { MarkStepEmpty(kUpdateStep); }
void Component::LateUpdate() { MarkStepEmpty(kLateUpdateStep); }

void Component::MarkStepEmpty(Step step) {
  // One bit per step: a step numbered 2 sets the bit worth 4.
  _emptySteps |= static_cast<std::uint8_t>(1u << step);
  Engine::Current().NoteEmptyStep(*this, step);
}

bool Component::Invoke(std::string_view, const std::vector<Value>&) { return false; }

}  // namespace engine
