/*
 * Brings the analytics and crash services up in one callback, in a fixed order: the dependency
 * check, the default app, collection and crash reports, and last the flag that isAnalyticsReady
 * reads.
 */
#include "game/state/AnalyticsInitializer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "services/Analytics.h"
#include "services/CrashReporter.h"
#include "services/ServiceApp.h"

AnalyticsInitializer::AnalyticsInitializer() : _ready(std::make_shared<std::atomic<bool>>(false)) {}

void AnalyticsInitializer::Start() { InitializeAnalytics(); }

void AnalyticsInitializer::InitializeAnalytics() {
  // The captured copy of the shared pointer keeps the flag alive even after the component is
  // destroyed.
  ServiceApp::CheckAndFixDependenciesAsync([ready = _ready](DependencyStatus status) {
    if (status != DependencyStatus::Available) {
      engine::Log::Error("Could not resolve all analytics service dependencies: " +
                         std::string(DependencyStatusName(status)));
      return;
    }
    ServiceApp::DefaultInstance();
    Analytics::SetCollectionEnabled(true);
    CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
    // Release pairs with the acquire in isAnalyticsReady, so a thread that reads true also sees
    // the set-up above as done.
    ready->store(true, std::memory_order_release);
    engine::Log::Info("Analytics service is ready");
  });
}

void AnalyticsInitializer::Inspect(engine::Inspector& inspector) const {
  inspector.Field("isAnalyticsReady", isAnalyticsReady());
}

bool AnalyticsInitializer::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(InitializeAnalytics) || Component::Invoke(method, args);
}
