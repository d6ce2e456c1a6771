/*
 * Creates a DelayHandler for each callback and lists it in delayQueue until the callback is due.
 * Set adds the handler, then starts its wait with a wrapper that takes it off the list. SetAsync
 * uses no handler: it polls the wall clock against a deadline.
 */
#include "template/DelayManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace VellTemplate {
namespace {

// The cap also makes an infinite duration finite, which the cast to long long needs.
constexpr double kMaxWaitMilliseconds = 1e12;

}  // namespace

void DelayManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  engine::Engine::Current().Scenes().MarkPersistent(GetSceneObject());
}

void DelayManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

DelayHandler* DelayManager::AddHandler() {
  DelayHandler* handler = GetSceneObject().AddComponent<DelayHandler>();
  delayQueue.emplace_back(handler);
  return handler;
}

std::function<void()> DelayManager::Wrapped(DelayHandler* handler, std::function<void()> onComplete) {
  engine::Ref<DelayHandler> ref(handler);
  return [this, ref, onComplete = std::move(onComplete)] {
    // The entry goes before the callback runs, so a callback that calls Set finds the queue
    // without its own finished handler.
    std::erase(delayQueue, ref);
    if (onComplete) onComplete();
  };
}

// The returned handler destroys itself when its wait ends, so the plain pointer is good for Cancel
// only until then.
DelayHandler* DelayManager::Set(float duration, std::function<void()> onComplete) {
  DelayHandler* handler = AddHandler();
  handler->SetDelay(duration, Wrapped(handler, std::move(onComplete)));
  return handler;
}

DelayHandler* DelayManager::Set(int frameCount, std::function<void()> onComplete) {
  DelayHandler* handler = AddHandler();
  handler->SetDelay(frameCount, Wrapped(handler, std::move(onComplete)));
  return handler;
}

engine::WaitAwaiter DelayManager::SetAsync(float duration) {
  // Written as a negation so that NaN, which fails every comparison, is caught along with negative
  // values.
  if (!(duration >= 0)) {
    engine::Log::Warning("DelayManager.SetAsync needs a duration of 0 or more; waiting 0 s instead");
    duration = 0;
  }
  // Capped so that the deadline stays inside the clock's nanosecond range; the cap is some thirty years.
  const auto milliseconds = static_cast<long long>(std::min(static_cast<double>(duration) * 1000.0, kMaxWaitMilliseconds));
  // The time counts from this call, not from the co_await: 1.5 s gives a deadline 1500 ms from
  // now.
  const auto deadline = wallClock() + std::chrono::milliseconds(milliseconds);
  return engine::WaitUntil([deadline] { return wallClock() >= deadline; });
}

void DelayManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, delayQueue);
}

}  // namespace VellTemplate
