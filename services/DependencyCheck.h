#pragma once
// DependencyCheck: the service's asynchronous check that everything it needs is present.
// The callback runs once, on a thread of the check's own (never the caller's), unless the
// check never completes. Callers must not let the callback reach objects that may be gone.
#include <functional>

#include "services/DependencyStatus.h"

class DependencyCheck {
 public:
  using Done = std::function<void(DependencyStatus)>;
  virtual ~DependencyCheck() = default;
  virtual void CheckAsync(Done done) = 0;
};
