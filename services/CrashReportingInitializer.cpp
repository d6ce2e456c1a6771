/*
 * Installs the crash handlers as the component awakes, then lets the dependency check started in
 * Start decide whether uncaught exceptions count as fatal.
 */
#include "services/CrashReportingInitializer.h"

#include <string>

#include "engine/core/Log.h"
#include "services/CrashReporter.h"
#include "services/ServiceApp.h"

void CrashReportingInitializer::Awake() {
  if (installHandlers && !CrashReporter::IsInstalled()) CrashReporter::Install(CrashReporter::DefaultFolder());
}

void CrashReportingInitializer::Start() {
  // The callback runs on the check's worker thread: it touches the service's own state only.
  ServiceApp::CheckAndFixDependenciesAsync([](DependencyStatus status) {
    // Any other status ends here: the handlers from Awake stay installed and the fatal switch is
    // left as it was.
    if (status != DependencyStatus::Available) {
      engine::Log::Error("Could not resolve all crash reporting dependencies: " +
                         std::string(DependencyStatusName(status)));
      return;
    }
    ServiceApp::DefaultInstance();
    CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
  });
}
