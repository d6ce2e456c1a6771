#pragma once
// DelayManager: the persistent service that runs a callback after some seconds of game time
// or some frames, or lets a routine wait for wall-clock time.
//
//   DelayManager::instance->Set(0.5f, [] { ... });   // seconds of scaled game time
//   DelayManager::instance->Set(3, [] { ... });      // frames
//   co_await DelayManager::instance->SetAsync(1.0f); // wall clock, inside a routine
#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "template/DelayHandler.h"

namespace VellTemplate {

class DelayManager : public engine::Component {
 public:
  using WallClock = std::function<std::chrono::steady_clock::time_point()>;

  static inline DelayManager* instance = nullptr;
  // Handlers made by Set whose callback has not run, in creation order. A cancelled handler
  // stays listed (as an empty reference).
  std::vector<engine::Ref<DelayHandler>> delayQueue;

  DelayHandler* Set(float duration, std::function<void()> onComplete);
  DelayHandler* Set(double duration, std::function<void()> onComplete) {
    return Set(static_cast<float>(duration), std::move(onComplete));
  }
  DelayHandler* Set(int frameCount, std::function<void()> onComplete);
  // Completes after duration × 1000 milliseconds (cut to a whole number) of wall-clock time,
  // whatever the time scale; the awaiting routine goes on on the main thread.
  engine::WaitAwaiter SetAsync(float duration);

  // The wall clock SetAsync reads; tests may replace it.
  static inline WallClock wallClock = [] { return std::chrono::steady_clock::now(); };

  void Awake() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  DelayHandler* AddHandler();
  std::function<void()> Wrapped(DelayHandler* handler, std::function<void()> onComplete);
};

}  // namespace VellTemplate
