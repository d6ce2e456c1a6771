#pragma once
// RoutineScheduler: holds every started routine and resumes those whose wait is over.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

struct RoutineState {
  std::coroutine_handle<> top;          // owned: the routine that was started
  std::coroutine_handle<> resumePoint;  // the innermost routine waiting
  ObjectId owner;
  WaitKind kind = WaitKind::None;
  double until = 0;             // time or frame at which the wait ends
  std::int64_t requestFrame = 0;
  std::function<bool()> predicate;
  bool askedInEndOfFrame = false;
  bool stopped = false;
  bool running = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  // Registers a routine, then runs it up to its first wait.
  std::shared_ptr<RoutineState> Add(ObjectId owner, Routine routine);
  void RunFirstSlice(RoutineState& state) { Resume(state); }
  // The routine stage of a frame, and the end-of-frame stage.
  void ResumeReady();
  void ResumeEndOfFrame();
  void StopAll();
  std::size_t Count() const;

  // The routine being resumed right now (waits record themselves on it).
  static RoutineState* Current();
  static bool InEndOfFrame();

 private:
  void Resume(RoutineState& state);
  void Sweep();
  bool IsReady(const RoutineState& state) const;

  std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace engine
