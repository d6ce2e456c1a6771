#pragma once
// DelayHandler: one pending delayed call, living on the DelayManager's object so that it
// survives the caller and scene loads. It runs at most one wait, then destroys itself.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace VellTemplate {

class DelayHandler : public engine::Component {
 public:
  engine::RoutineHandle delayCor;

  // Start the wait; a second call on the same handler is ignored.
  void SetDelay(float duration, std::function<void()> onComplete);
  void SetDelay(int frameCount, std::function<void()> onComplete);
  // Stops the wait and destroys the handler; the callback never runs.
  void Cancel();

  void Inspect(engine::Inspector& inspector) const override;

 private:
  engine::Routine WaitSeconds(float duration, std::function<void()> onComplete);
  engine::Routine WaitFrames(int frameCount, std::function<void()> onComplete);
  void Finish(const std::function<void()>& onComplete);

  bool _waitStarted = false;
};

}  // namespace VellTemplate
