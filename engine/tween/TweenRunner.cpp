// The tween runner.
//
// Requirements
//   - Every tween has a target (a scene object or component). A tween whose target is gone,
//     or marked for destruction, ends at its next step without calling anything: its setters
//     and callbacks may point into the target and must never run again.
//   - Kill and complete by target or by handle; completing jumps to the end value and calls
//     complete exactly once, killing never calls complete.
//   - Callbacks may make, kill or complete any tween, their own included, at any moment.
//   - Timing is exact in headless runs: a 0.5 s tween made before the tween stage of frame N
//     ends in the tween stage of frame N + 29 at 60 frames per second (30 advances).
//   - 10,000 running tweens step well under a millisecond.
//
// Assumptions
//   - One thread; one runner per engine, and one engine at a time.
//   - Objects die at the end of a frame, so a target that is still found this frame is still
//     valid memory this frame even if it has been marked for destruction.
//
// Algorithm
//   Step walks `_active` by index up to the size it had when the step began: tweens made by
//   callbacks wait for the next frame (they have not existed for the frame's delta). Each
//   tween's time since creation accumulates in double precision and TweenCore::Goto turns it
//   into (loop, progress), closing every loop boundary the move passes, so a frame that
//   skips over a loop end still applies that end and fires its step callback. Times within
//   1e-5 s count as equal, so sums of 1/60 s meet delays and ends on the exact frame.
//   A sequence is a tween whose Apply moves a playhead over its children and callbacks in
//   time order (reverse order when a yoyo runs back); each child keeps its own state and
//   reads its start value the first time the playhead reaches it.
//
// Data
//   `_slots` owns the cores; a handle is (slot, serial) and the serial, unique for the whole
//   process, must match, so a stale handle never reaches a reused slot or another engine's
//   tween. Killing only marks a core dead; cores are freed in Sweep at the end of Step, never
//   while a callback might be running inside one. Tweens inside a sequence keep their slot
//   (their handles stay valid) but leave `_active`; the sequence frees them with itself.
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

TweenRunner* g_runner = nullptr;
std::uint64_t g_lastSerial = 0;

}  // namespace

TweenRunner::TweenRunner(Engine& engine) : _engine(engine) {
  g_runner = this;
  _hook = _engine.AddHook(Stage::Tweens, [this](float scaledDelta) { Step(scaledDelta, Time::UnscaledDeltaTime()); });
}

TweenRunner::~TweenRunner() {
  _engine.RemoveHook(_hook);
  if (g_runner == this) g_runner = nullptr;
}

TweenRunner* TweenRunner::Get() {
  if (g_runner) return g_runner;
  if (!Engine::Exists()) return nullptr;
  return &Engine::Current().Service<TweenRunner>();
}

TweenRunner* TweenRunner::Current() { return g_runner; }

Tween TweenRunner::Add(std::unique_ptr<TweenCore> core) {
  std::uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  core->serial = ++g_lastSerial;
  core->slot = slot;
  const std::uint64_t serial = core->serial;
  _slots[slot] = std::move(core);
  _active.push_back(slot);
  return Tween(slot, serial);
}

TweenCore* TweenRunner::Find(const Tween& handle) const {
  if (handle._serial == 0 || handle._slot >= _slots.size()) return nullptr;
  TweenCore* core = _slots[handle._slot].get();
  if (!core || core->serial != handle._serial || core->dead) return nullptr;
  return core;
}

void TweenRunner::MarkDead(TweenCore& core, bool quiet) {
  if (core.dead) return;
  core.dead = true;
  core.quiet = core.quiet || quiet;
  if (SequenceCore* sequence = core.AsSequence()) sequence->KillChildren();
  if (core.quiet || !core.callbacks || !core.callbacks->onKill) return;
  auto call = std::move(core.callbacks->onKill);
  core.callbacks->onKill = nullptr;
  call();
}

void TweenRunner::Kill(TweenCore& core, bool complete) {
  if (core.dead || core.parent) return;
  if (complete && !core.finished) {
    if (core.busy) {  // asked from its own callback: it completes when that step returns
      core.completeRequested = true;
      return;
    }
    if (!core.TargetAlive()) {
      MarkDead(core, true);
      return;
    }
    core.Complete();
    if (core.dead) return;  // its own callbacks ended it
  }
  MarkDead(core, false);
}

std::vector<TweenCore*> TweenRunner::Matching(ObjectId target, bool any) const {
  std::vector<TweenCore*> found;
  for (std::uint32_t slot : _active) {
    TweenCore* core = _slots[slot].get();
    if (core && !core->dead && !core->parent && (any || core->Target() == target)) found.push_back(core);
  }
  return found;
}

// The list is taken first: tweens that callbacks make meanwhile are new and stay.
int TweenRunner::KillEach(const std::vector<TweenCore*>& found, bool complete) {
  int ended = 0;
  for (TweenCore* core : found)
    if (!core->dead) {
      Kill(*core, complete);
      ++ended;
    }
  return ended;
}

int TweenRunner::KillTarget(ObjectId target, bool complete) { return KillEach(Matching(target, false), complete); }

int TweenRunner::KillAll(bool complete) { return KillEach(Matching({}, true), complete); }

bool TweenRunner::IsTweening(ObjectId target) const {
  for (std::uint32_t slot : _active) {
    const TweenCore* core = _slots[slot].get();
    if (core && !core->dead && !core->finished && !core->parent && core->Target() == target) return true;
  }
  return false;
}

std::size_t TweenRunner::ActiveCount() const {
  std::size_t count = 0;
  for (std::uint32_t slot : _active) {
    const TweenCore* core = _slots[slot].get();
    if (core && !core->dead && !core->parent) ++count;
  }
  return count;
}

void TweenRunner::Nest(TweenCore& child, SequenceCore& sequence, double at) {
  child.parent = &sequence;
  sequence.Insert(at, child);
}

void TweenRunner::Step(float scaledDelta, float unscaledDelta) {
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* core = _slots[_active[i]].get();
    if (!core || core->dead || core->parent) continue;
    if (!core->TargetAlive()) {
      MarkDead(*core, true);
      continue;
    }
    const float delta = std::max(0.0f, core->unscaled ? unscaledDelta : scaledDelta);
    if (delta == 0 && core->started) continue;  // paused by the time scale: nothing to redo
    core->elapsed += delta;
    core->Goto(core->elapsed);
    if (core->completeRequested && !core->dead && !core->finished) {
      core->completeRequested = false;
      if (core->TargetAlive()) core->Complete();
    }
    if (core->finished) MarkDead(*core, false);
  }
  Sweep();
}

void TweenRunner::Sweep() {
  std::erase_if(_active, [this](std::uint32_t slot) {
    TweenCore* core = _slots[slot].get();
    if (!core) return true;
    if (core->parent) return true;  // steered by its sequence now; freed with it
    if (!core->dead) return false;
    Free(slot);
    return true;
  });
}

void TweenRunner::Free(std::uint32_t slot) {
  std::unique_ptr<TweenCore> core = std::move(_slots[slot]);
  if (!core) return;
  if (const SequenceCore* sequence = core->AsSequence())
    for (std::uint32_t child : sequence->ChildSlots()) Free(child);
  _freeSlots.push_back(slot);
}

}  // namespace engine
