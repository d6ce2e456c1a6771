/*
 * Runs one callback after a wait in seconds or frames, as a routine on this component. Both
 * SetDelay overloads share one flag that is never reset, so a handler cannot be reused; both
 * routines end in Finish.
 */
#include "template/DelayHandler.h"

#include "engine/core/SceneObject.h"

namespace VellTemplate {

void DelayHandler::SetDelay(float duration, std::function<void()> onComplete) {
  if (_waitStarted) return;
  _waitStarted = true;
  delayCor = StartRoutine(WaitSeconds(duration, std::move(onComplete)));
}

void DelayHandler::SetDelay(int frameCount, std::function<void()> onComplete) {
  if (_waitStarted) return;
  _waitStarted = true;
  delayCor = StartRoutine(WaitFrames(frameCount, std::move(onComplete)));
}

void DelayHandler::Cancel() {
  delayCor.Stop();
  engine::Destroy(this);
}

// The parameters are taken by value so that the routine's own frame holds them after SetDelay has
// returned.
engine::Routine DelayHandler::WaitSeconds(float duration, std::function<void()> onComplete) {
  co_await engine::Wait(duration);
  Finish(onComplete);
}

engine::Routine DelayHandler::WaitFrames(int frameCount, std::function<void()> onComplete) {
  // With a count of 0 or less the loop is skipped and Finish follows without a wait.
  for (int i = 0; i < frameCount; ++i) co_await engine::WaitEndOfFrame();
  Finish(onComplete);
}

void DelayHandler::Finish(const std::function<void()>& onComplete) {
  // The callback may be empty. It runs before Destroy, while the handler is still there.
  if (onComplete) onComplete();
  engine::Destroy(this);
}

void DelayHandler::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, delayCor);
}

}  // namespace VellTemplate
