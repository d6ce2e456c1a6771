/*
 * Starts a delay of random length on a key press and logs when it ends. The argument's type picks
 * the overload of Set: a float waits seconds, an int waits frames. The three checks are
 * independent, so one frame can start several delays.
 */
#include "template/DelayTest.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "template/DelayManager.h"

namespace VellTemplate {

void DelayTest::Update() {
  DelayManager* delays = DelayManager::instance;
  if (!delays) return;
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::A)) {
    const float duration = engine::Random::Range(0.4f, 2.0f);
    // Captured by value, because the callback runs after this Update has returned.
    delays->Set(duration, [duration] { engine::Log::Info("Timer ended. Duration: {}", duration); });
  }
  if (Input::GetKeyDown(Key::S)) {
    const int frames = engine::Random::Range(1, 30);
    delays->Set(frames, [frames] { engine::Log::Info("Timer ended. Frame Count: {}", frames); });
  }
  if (Input::GetKeyDown(Key::D)) StartRoutine(AwaitWallClock(engine::Random::Range(0.4f, 2.0f)));
}

// Uses the instance without a check; Update starts it only after finding one.
engine::Routine DelayTest::AwaitWallClock(float duration) {
  co_await DelayManager::instance->SetAsync(duration);
  engine::Log::Info("Timer2 ended. Duration: {}", duration);
}

}  // namespace VellTemplate
