/*
 * Turns a time since creation into loop, progress and callbacks for one tween. Goto is the way in:
 * it runs Begin once the delay has passed, asks Locate where the time falls, and lets ApplyAt
 * reverse and ease the progress for the subclass's Apply. Complete is a Goto to the end; Rewind
 * shows the start state with callbacks muted. A callback may kill the tween in mid-move, so dead
 * is checked again after callbacks fire.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

enum Kind : std::uint8_t { kSceneObject, kComponent, kOther };

std::uint8_t KindOf(const Object& target) {
  if (dynamic_cast<const SceneObject*>(&target)) return kSceneObject;
  if (dynamic_cast<const Component*>(&target)) return kComponent;
  return kOther;
}

// Destruction is deferred to the end of the frame, and a parent takes its children with it.
bool Doomed(const SceneObject& object) {
  for (const Transform* t = &object.transform; t; t = t->Parent())
    if (t->GetSceneObject().IsDestroyed()) return true;
  return false;
}

// Restores the busy flag on every way out of Goto and Complete.
struct BusyScope {
  explicit BusyScope(bool& flag) : _flag(flag), _was(flag) { _flag = true; }
  // Puts back the former value, not false: a Goto made from a callback must leave the outer one
  // marked busy.
  ~BusyScope() { _flag = _was; }
  bool& _flag;
  bool _was;
};

}  // namespace

TweenCore::TweenCore(const Object& target, float duration)
    : _target(target.Id()), _kind(KindOf(target)), duration(duration) {}

bool TweenCore::TargetAlive() const {
  Object* object = Object::Find(_target);
  if (!object) return false;
  switch (_kind) {
    case kSceneObject: return !Doomed(*static_cast<SceneObject*>(object));
    case kComponent: {
      auto* component = static_cast<Component*>(object);
      return !component->IsDestroyed() && !Doomed(component->GetSceneObject());
    }
    default: return true;
  }
}

std::string TweenCore::TargetName() const {
  Object* object = Object::Find(_target);
  if (!object) return "a destroyed object";
  if (_kind == kSceneObject) return "'" + static_cast<SceneObject*>(object)->Name() + "'";
  if (_kind == kComponent) {
    auto* component = static_cast<Component*>(object);
    return std::string(component->TypeName()) + " of '" + component->GetSceneObject().Name() + "'";
  }
  return "an object";
}

double TweenCore::FullDuration() const {
  if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
  // A delay of 0.5 and 3 loops of 2 seconds give 6.5; an endless tween of no length counts as one
  // loop.
  return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

bool TweenCore::SetRelative(bool) { return false; }
bool TweenCore::MakeFrom() { return false; }
bool TweenCore::SetSnapping(bool) { return false; }
bool TweenCore::SetLookAhead(float) { return false; }

TweenCallbacks& TweenCore::Callbacks() {
  if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
  return *callbacks;
}

void TweenCore::Fire(Slot which) {
  if (!callbacks || quiet || dead || _muted) return;
  std::function<void()>& callback = (*callbacks).*which;
  if (!callback) return;
  // The function runs from a local, because assigning to the slot inside the callback would
  // otherwise destroy it while it runs. A replacement set meanwhile stays.
  auto call = std::move(callback);
  callback = nullptr;
  call();
  if (!callback) callback = std::move(call);
}

void TweenCore::FireWaypoint(int index) {
  if (!callbacks || !callbacks->onWaypoint || quiet || dead || _muted) return;
  std::function<void(int)>& callback = callbacks->onWaypoint;
  auto call = std::move(callback);
  callback = nullptr;
  call(index);
  if (!callback) callback = std::move(call);
}

void TweenCore::Begin() {
  started = true;
  Startup();
  _loop = 0;
  OnLoopBegin(0, false);
  // Fired after Startup, so a callback that moves the target does not alter the captured start
  // value.
  Fire(&TweenCallbacks::onStart);
}

void TweenCore::SetLoop(int loop) {
  _loop = loop;
  OnLoopBegin(loop, Backwards(loop));
}

void TweenCore::ApplyAt(double progress) {
  // Reversed before easing, so a yoyo's way back retraces the same curve: 0.25 becomes 0.75 and is
  // eased as 0.75.
  const double p = Backwards(_loop) ? 1 - progress : progress;
  Apply(p, Evaluate(ease, static_cast<float>(p)));
}

TweenCore::LoopPosition TweenCore::Locate(double local) const {
  // An endless tween of no length would never advance: it plays once.
  const bool endless = loops < 0 && duration > 0;
  const int lastLoop = endless ? std::numeric_limits<int>::max() : std::max(loops, 1) - 1;
  const bool pastTheEnd = !endless && local + kTimeEpsilon >= double(duration) * (lastLoop + 1);
  if (duration <= 0 || pastTheEnd) return {lastLoop, 1, true};
  // With a duration of 2, a time of 1.999995 counts as 2: floor gives loop 1, and the slightly
  // negative progress is clamped to 0.
  const double loopsDone = std::floor((local + kTimeEpsilon) / duration);
  const int loop = static_cast<int>(std::min<double>(loopsDone, lastLoop));
  return {loop, std::clamp((local - loop * double(duration)) / duration, 0.0, 1.0), false};
}

void TweenCore::Goto(double t) {
  if (dead) return;
  BusyScope scope(busy);
  if (!started) {
    if (t + kTimeEpsilon < delay) return;
    Begin();
    if (dead) return;
  }
  if (t + kTimeEpsilon < delay) {  // a sequence running backwards, back before this tween began
    if (_loop != 0) SetLoop(0);
    finished = false;
    ApplyAt(0);
    return;
  }
  const auto [loop, progress, atEnd] = Locate(std::max(0.0, t - delay));
  if (loop < _loop) {
    SetLoop(loop);
    finished = false;
  }
  // Staying at the end does nothing, so the complete callback is not repeated.
  if (finished && atEnd) return;
  finished = false;
  // A move from loop 0 to a quarter into loop 2 makes two passes here, then applies 0.25 below.
  while (_loop < loop) {  // close every loop this move passes, so its end is applied and reported
    ApplyAt(1);
    Fire(&TweenCallbacks::onStepComplete);
    if (dead) return;
    SetLoop(_loop + 1);
  }
  ApplyAt(progress);
  if (callbacks) Fire(&TweenCallbacks::onUpdate);
  if (dead || !atEnd) return;
  // Set before the callbacks, so a Complete() called from one of them returns at once.
  finished = true;
  Fire(&TweenCallbacks::onStepComplete);
  Fire(&TweenCallbacks::onComplete);
}

void TweenCore::Complete() {
  if (dead || finished) return;
  // FullDuration would be infinite otherwise; in loop 4 this sets loops to 5, so Locate ends on
  // loop 4.
  if (loops < 0) loops = _loop + 1;
  Goto(FullDuration());
}

void TweenCore::Rewind() {
  if (!started || dead) return;
  // The loop is reset first, or a yoyo on an odd loop would turn progress 0 into 1 and show the
  // end. started stays true, which keeps the captured start value and stops onStart from firing
  // again.
  _loop = 0;
  finished = false;
  _muted = true;
  RewindState();
  _muted = false;
  OnLoopBegin(0, false);  // per-loop state (waypoints reached) starts afresh
}

}  // namespace engine
