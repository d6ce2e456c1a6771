#pragma once
// TweenCore: the state of one tween inside the runner (internal to engine/tween; game code
// holds Tween handles). It keeps time, delay, loops and callbacks; subclasses capture start
// values and apply eased progress to one property.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class SequenceCore;

// Made only for tweens that have callbacks, which keeps the common tween small.
struct TweenCallbacks {
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::function<void(int)> onWaypoint;
};

class TweenCore {
  // First, with the options and run state below, so that a step touches few cache lines.
  ObjectId _target;
  std::uint8_t _kind;
  bool _muted = false;
  int _loop = 0;

 public:
  explicit TweenCore(const Object& target, float duration);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Two times closer than this are the same moment: frame deltas of 1/60 s summed up must
  // land exactly on a delay, a loop boundary or the end.
  static constexpr double kTimeEpsilon = 1e-5;

  // False once the target is gone or marked for destruction (a scene object, its ancestors,
  // or a component's own object).
  bool TargetAlive() const;
  ObjectId Target() const { return _target; }
  // For log lines: the target's name, or "a destroyed object".
  std::string TargetName() const;

  // Puts the tween at time t since it was made (delay included), firing callbacks that the
  // move passes. Only tweens inside a sequence ever move backwards.
  void Goto(double t);
  // Jumps to the end (an endless tween: the end of its current loop) and fires what is due.
  void Complete();
  // Back to the start state without callbacks (a restarting sequence rewinds its children).
  void Rewind();

  // Delay plus all loops; infinity when looping forever.
  double FullDuration() const;
  virtual SequenceCore* AsSequence() { return nullptr; }
  const SequenceCore* AsSequence() const { return const_cast<TweenCore*>(this)->AsSequence(); }

  // Value tweens only; false when this tween has no such notion.
  virtual bool SetRelative(bool relative);
  virtual bool MakeFrom();
  virtual bool SetSnapping(bool snapping);
  virtual bool SetLookAhead(float fraction);

  // Options.
  float delay = 0;
  float duration;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool unscaled = false;

  // Run state, owned by the runner.
  std::uint64_t serial = 0;
  double elapsed = 0;
  bool started = false;
  bool finished = false;
  bool dead = false;
  bool quiet = false;  // died with its target: no more callbacks
  bool busy = false;   // inside Goto or Complete
  bool completeRequested = false;
  std::uint32_t slot = 0;
  SequenceCore* parent = nullptr;

  std::unique_ptr<TweenCallbacks> callbacks;
  TweenCallbacks& Callbacks();

 protected:
  // Reads the start value from the target; called once, when the delay has passed.
  virtual void Startup() {}
  // progress: linear position in the loop, already reversed on a yoyo's way back.
  virtual void Apply(double progress, float eased) = 0;
  virtual void OnLoopBegin(int /*loop*/, bool /*backwards*/) {}
  // Shows the start state; callbacks are muted meanwhile.
  virtual void RewindState() { ApplyAt(0); }

  using Slot = std::function<void()> TweenCallbacks::*;
  // Calls a callback so that it may replace or clear itself, kill its tween or make others.
  void Fire(Slot which);
  void FireWaypoint(int index);
  int Loop() const { return _loop; }
  void ApplyAt(double progress);

 private:
  // Where a time after the delay falls: the loop, the progress into it, and whether it is the end.
  struct LoopPosition {
    int loop;
    double progress;
    bool atEnd;
  };
  LoopPosition Locate(double local) const;
  void Begin();
  void SetLoop(int loop);
  bool Backwards(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

};

}  // namespace engine
