/*
 * Connects suspended coroutines to the scheduler. A wait writes its handle and end condition into
 * the current RoutineState, which the scheduler checks later. Awaiting another routine moves the
 * resume point inward, and the inner routine's end hands control straight back to the outer one.
 */
#include "engine/core/Routine.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto next = h.promise().continuation) return next;
  // With nobody awaiting, control returns to whoever called resume.
  return std::noop_coroutine();
}

// The exception ends here, so the routine still reaches its final suspend and an outer routine
// continues after its co_await.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("A routine stopped on an exception: {}", e.what());
  } catch (...) {
    Log::Error("A routine stopped on an unknown exception");
  }
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<> outer) noexcept {
  inner.promise().continuation = outer;
  // Needed because the scheduler must enter at the innermost routine, not at the one that was
  // started.
  if (RoutineState* state = RoutineScheduler::Current()) state->resumePoint = inner;
  return inner;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    // Emptied so that one coroutine frame is not destroyed by two owners.
    other._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
  RoutineState* state = RoutineScheduler::Current();
  if (!state) {
    Log::Error("A routine waited without being started by StartRoutine; it will never resume");
    return;
  }
  state->resumePoint = h;
  state->kind = kind;
  state->requestFrame = Time::FrameCount();
  state->predicate = predicate;
  state->askedInEndOfFrame = RoutineScheduler::InEndOfFrame();
  switch (kind) {
    case WaitKind::Scaled: state->until = Time::GameTime() + amount; break;
    case WaitKind::Unscaled: state->until = Time::UnscaledTime() + amount; break;
    // Asked for in frame 100 with amount 2, the wait ends at frame 102.
    case WaitKind::Frames: state->until = static_cast<double>(Time::FrameCount()) + amount; break;
    default: state->until = 0; break;
  }
}

// Negative, infinite and NaN durations become 0, which still waits for a later frame.
static double NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

WaitAwaiter Wait(float seconds) { return {WaitKind::Scaled, NonNegative(seconds), {}}; }
WaitAwaiter WaitUnscaled(float seconds) { return {WaitKind::Unscaled, NonNegative(seconds), {}}; }
WaitAwaiter WaitFrames(int frames) { return {WaitKind::Frames, static_cast<double>(frames < 1 ? 1 : frames), {}}; }
WaitAwaiter WaitEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
WaitAwaiter WaitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition)}; }

bool RoutineHandle::IsRunning() const {
  auto state = _state.lock();
  return state && !state->stopped && !state->finished;
}

void RoutineHandle::Stop() {
  // Only marks the state; the scheduler destroys the frame in a later sweep, so a routine may stop
  // itself and runs on to its next suspension.
  if (auto state = _state.lock()) state->stopped = true;
}

}  // namespace engine
