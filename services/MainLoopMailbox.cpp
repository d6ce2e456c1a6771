/*
 * Gathers calls under a lock in a shared box, which posters hold weakly, and runs them on
 * whichever thread drains it.
 */
#include "services/MainLoopMailbox.h"

MainLoopMailbox::MainLoopMailbox() : _box(std::make_shared<Box>()) {}

MainLoopMailbox::Post MainLoopMailbox::Poster() const {
  std::weak_ptr<Box> weak = _box;
  return [weak](std::function<void()> call) {
    if (auto box = weak.lock()) {
      std::lock_guard lock(box->mutex);
      box->calls.push_back(std::move(call));
    }
  };
}

void MainLoopMailbox::Drain() {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(_box->mutex);
    // Swapping lets the calls run unlocked; one that posts again would otherwise lock a mutex its
    // own thread holds.
    calls.swap(_box->calls);
  }
  for (auto& call : calls) call();
}
