/*
 * Gives out the run's one ServiceApp and the dependency check behind it, which a mutex guards
 * because it can be replaced during the run.
 */
#include "services/ServiceApp.h"

#include <mutex>

#include "services/LocalDependencyCheck.h"

namespace {

struct CheckState {
  std::mutex mutex;
  std::unique_ptr<DependencyCheck> check;
};

CheckState& State() {
  static CheckState state;
  return state;
}

}  // namespace

ServiceApp& ServiceApp::DefaultInstance() {
  static ServiceApp app;  // thread-safe first use
  return app;
}

DependencyCheck& ServiceApp::Check() {
  CheckState& s = State();
  std::lock_guard lock(s.mutex);
  // Made on first use, and again after SetDependencyCheck(nullptr) has emptied the pointer.
  if (!s.check) s.check = std::make_unique<LocalDependencyCheck>();
  return *s.check;
}

void ServiceApp::CheckAndFixDependenciesAsync(DependencyCheck::Done done) { Check().CheckAsync(std::move(done)); }

void ServiceApp::SetDependencyCheck(std::unique_ptr<DependencyCheck> check) {
  std::unique_ptr<DependencyCheck> old;
  {
    CheckState& s = State();
    std::lock_guard lock(s.mutex);
    // The old check moves to a local declared before the lock's scope, so it is destroyed once the
    // mutex is free.
    old = std::move(s.check);
    s.check = std::move(check);
  }
  // Destroyed outside the lock: its workers may still be calling back.
}
