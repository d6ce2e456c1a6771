#pragma once
// Routines: C++20 coroutines that a component starts and the engine resumes.
//
//   Routine Blink() { while (true) { co_await Wait(0.5f); Toggle(); } }
//   StartRoutine(Blink());
//
// A started routine runs at once up to its first wait. Waits resume in the routine stage of a
// later frame (WaitEndOfFrame: in the end-of-frame stage). `co_await Other()` runs another
// routine to its end inside this one. A routine stops when its component is destroyed or its
// scene object is deactivated, or through its handle; a stopped routine never resumes.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  struct NestedAwaiter {
    Handle inner;
    bool await_ready() noexcept { return !inner || inner.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer) noexcept;
    void await_resume() noexcept {}
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  NestedAwaiter operator co_await() && { return {_handle}; }
  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  Handle _handle;
};

// What a suspended routine waits for.
enum class WaitKind { None, Scaled, Unscaled, Frames, EndOfFrame, Until };

struct WaitAwaiter {
  WaitKind kind;
  double amount = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) noexcept;
  void await_resume() const noexcept {}
};

WaitAwaiter Wait(float seconds);          // scaled game time; at least until a later frame
WaitAwaiter WaitUnscaled(float seconds);  // real time, also while the time scale is 0
WaitAwaiter WaitFrames(int frames);       // resumes `frames` frames later (at least one)
WaitAwaiter WaitEndOfFrame();             // after rendering of this frame
WaitAwaiter WaitUntil(std::function<bool()> condition);  // checked once a frame

// A handle to a started routine: stop it, or ask whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
  bool IsRunning() const;
  void Stop();
  explicit operator bool() const { return IsRunning(); }

 private:
  std::weak_ptr<RoutineState> _state;
};

}  // namespace engine
