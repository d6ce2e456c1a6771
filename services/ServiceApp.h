#pragma once
// ServiceApp: the analytics and crash-reporting service itself. The start-up components ask it
// to check its dependencies, then take its default application instance. The check is a
// LocalDependencyCheck unless one is installed (tests, a real SDK).
#include <memory>
#include <string>

#include "services/DependencyCheck.h"

class ServiceApp {
 public:
  // The one application object of the run, made on first use; safe from any thread.
  static ServiceApp& DefaultInstance();
  static void CheckAndFixDependenciesAsync(DependencyCheck::Done done);

  // Null goes back to a fresh local check. A replaced check is destroyed, stopping its workers.
  static void SetDependencyCheck(std::unique_ptr<DependencyCheck> check);
  static DependencyCheck& Check();

  const std::string& Name() const { return _name; }

 private:
  ServiceApp() = default;
  std::string _name = "[DEFAULT]";
};
