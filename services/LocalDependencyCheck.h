#pragma once
// LocalDependencyCheck: the local stand-in for the service's dependency check. Each check
// completes on a worker thread after `delaySeconds` of wall-clock time with `result`, or never
// when `completes` is false (tests of the loading scene's fallback). The default delay is 0,
// and then CheckAsync waits for its worker: headless runs outpace the wall clock, and an
// answer that arrives "soon" would make the frame on which the game loop sees it depend on
// the machine's speed. Destroying the check stops the
// workers that still wait, without calling back.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "services/DependencyCheck.h"

class LocalDependencyCheck final : public DependencyCheck {
 public:
  struct Settings {
    double delaySeconds = 0;
    DependencyStatus result = DependencyStatus::Available;
    bool completes = true;
  };

  LocalDependencyCheck() = default;
  explicit LocalDependencyCheck(Settings settings) : _settings(settings) {}
  ~LocalDependencyCheck() override;

  void CheckAsync(Done done) override;

  // Blocks until every started check has called back or was stopped (tests).
  void WaitForAll();

 private:
  void Run(std::stop_token stop, Done done);

  Settings _settings;
  std::mutex _mutex;
  std::condition_variable_any _wake;
  std::vector<std::jthread> _workers;
};
