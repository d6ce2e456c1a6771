/*
 * Forwards calls on a small handle to the live tween it names. The handle holds a slot and a
 * serial, not a pointer; Core asks the runner for the matching TweenCore on each call, and a null
 * result turns the call into a no-op. SetDelay and SetLoops also pass Locked, and Kill and
 * Complete pass Steerable, because a sequence takes over the timing of its children. Other setters
 * write to the core or ask a virtual method, which answers false when the tween cannot do it.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// Options that shape the timeline cannot change once it runs or once a sequence holds it.
bool Locked(TweenCore& core, const char* what) {
  // Tested before started, so that a nested tween already running gets the advice about its
  // sequence. The timeline was sized from the child's FullDuration when it was added, so a later
  // delay or loop count would no longer fit.
  if (core.parent) {
    Log::Warning(
        "Tween.{}: the tween on {} is inside a sequence, which has taken its timing; "
        "set it before appending",
        what, core.TargetName());
    return true;
  }
  if (core.started) {
    Log::Warning("Tween.{}: the tween on {} has already started; set it in the frame it is made", what,
                 core.TargetName());
    return true;
  }
  return false;
}

}  // namespace

TweenCore* Tween::Core() const {
  TweenRunner* runner = TweenRunner::Current();
  return runner ? runner->Find(*this) : nullptr;
}

TweenCore* Tween::Steerable(const char* what) const {
  TweenCore* core = Core();
  if (core && core->parent) {
    Log::Warning("Tween.{}: the tween on {} is inside a sequence; steer the sequence instead", what,
                 core->TargetName());
    return nullptr;
  }
  return core;
}

bool Tween::IsActive() const {
  TweenCore* core = Core();
  // For a child of a sequence, finished is not final: when the playhead moves back into it, Goto
  // clears the flag and the handle reads as active again.
  return core && !core->finished && core->TargetAlive();
}

void Tween::Kill(bool complete) {
  if (TweenCore* core = Steerable("Kill")) TweenRunner::Current()->Kill(*core, complete);
}

void Tween::Complete() { Kill(true); }

Tween& Tween::SetDelay(float seconds) {
  TweenCore* core = Core();
  if (!core || Locked(*core, "SetDelay")) return *this;
  // Written as a negated >= so that NaN is caught too; NaN < 0 would be false.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Log::Warning("Tween.SetDelay: {} is not a number of seconds of 0 or more (tween on {}); no delay", seconds,
                 core->TargetName());
    seconds = 0;
  }
  core->delay = seconds;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  TweenCore* core = Core();
  if (!core) return *this;
  // An empty name marks an unknown value. Unlike a bad delay or loop count, it leaves the former
  // setting in place.
  if (EaseName(ease).empty()) {
    Log::Warning("Tween.SetEase: {} is not an ease (tween on {}); kept {}", static_cast<int>(ease), core->TargetName(),
                 EaseName(core->ease));
    return *this;
  }
  core->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenCore* core = Core();
  if (!core || Locked(*core, "SetLoops")) return *this;
  if (loops == 0 || loops < -1) {
    Log::Warning(
        "Tween.SetLoops: {} loops (tween on {}); use a count of 1 or more, or -1 for "
        "endless; playing once",
        loops, core->TargetName());
    loops = 1;
  }
  core->loops = loops;
  core->loopType = type;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (TweenCore* core = Core()) core->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenCore* core = Core();
  // TweenCore's own SetRelative returns false, so a tween class that does not override it ends in
  // this warning.
  if (core && !core->SetRelative(relative))
    Log::Warning(
        "Tween.SetRelative: the tween on {} cannot be relative (started, already a "
        "from-tween, or no value to offset)",
        core->TargetName());
  return *this;
}

Tween& Tween::From() {
  TweenCore* core = Core();
  if (!core) return *this;
  if (!core->TargetAlive()) return *this;  // its getter and setter may point into the gone target
  if (!core->MakeFrom())
    Log::Warning(
        "Tween.From: the tween on {} cannot run backwards from its end (started already, "
        "or not a value tween)",
        core->TargetName());
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  TweenCore* core = Core();
  if (core && !core->SetSnapping(snapping))
    Log::Warning("Tween.SetSnapping: the tween on {} has no value to round", core->TargetName());
  return *this;
}

Tween& Tween::SetLookAhead(float fraction) {
  TweenCore* core = Core();
  if (core && !core->SetLookAhead(fraction))
    Log::Warning("Tween.SetLookAhead: the tween on {} is not a path", core->TargetName());
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  // One function is kept per event, so a second call replaces the first. Callbacks() allocates the
  // block on first use.
  if (TweenCore* core = Core()) core->Callbacks().onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenCore* core = Core()) core->Callbacks().onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenCore* core = Core()) core->Callbacks().onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenCore* core = Core()) core->Callbacks().onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenCore* core = Core()) core->Callbacks().onKill = std::move(callback);
  return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> callback) {
  // Accepted on a tween of any kind; it stays silent unless the subclass calls FireWaypoint.
  if (TweenCore* core = Core()) core->Callbacks().onWaypoint = std::move(callback);
  return *this;
}

double Tween::Elapsed() const {
  TweenCore* core = Core();
  return core ? core->elapsed : 0.0;
}

float Tween::Duration() const {
  TweenCore* core = Core();
  // For a sequence still being built this is the length so far; the delay is not included.
  return core ? core->duration : 0.0f;
}

}  // namespace engine
