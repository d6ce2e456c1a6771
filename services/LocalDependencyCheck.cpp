#include "services/LocalDependencyCheck.h"

#include <chrono>

LocalDependencyCheck::~LocalDependencyCheck() {
  std::vector<std::jthread> workers;
  {
    std::lock_guard lock(_mutex);
    workers.swap(_workers);
  }
  for (auto& worker : workers) worker.request_stop();
  _wake.notify_all();
  // The jthreads join here, before the members they use go away.
}

void LocalDependencyCheck::CheckAsync(Done done) {
  if (!_settings.completes) return;
  std::jthread worker([this, done = std::move(done)](std::stop_token stop) { Run(stop, done); });
  if (_settings.delaySeconds <= 0) {
    // The answer is known at once: still given on the worker thread, but waited for here, so
    // that the game loop sees it on the same frame whatever the machine's speed. Runs in
    // virtual time (headless, replays) depend on that.
    worker.join();
    return;
  }
  std::lock_guard lock(_mutex);
  _workers.push_back(std::move(worker));
}

void LocalDependencyCheck::Run(std::stop_token stop, Done done) {
  const auto delay = std::chrono::duration<double>(_settings.delaySeconds);
  if (delay.count() > 0) {
    std::unique_lock lock(_mutex);
    _wake.wait_for(lock, stop, delay, [] { return false; });  // wakes early only when stopped
  }
  if (stop.stop_requested()) return;
  if (done) done(_settings.result);
}

void LocalDependencyCheck::WaitForAll() {
  std::vector<std::jthread> workers;
  {
    std::lock_guard lock(_mutex);
    workers.swap(_workers);
  }
  for (auto& worker : workers)
    if (worker.joinable()) worker.join();
}
