#include "services/LocalDependencyCheck.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "services/ServiceApp.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

TEST(LocalDependencyCheck, CompletesOnAWorkerThreadAfterItsDelay) {
  LocalDependencyCheck check({.delaySeconds = 0.05});
  // A default id equals no running thread, so the comparison below would pass even without a call.
  // The status, which starts at UnavailableOther, is what shows that the callback ran.
  std::thread::id caller;
  DependencyStatus result = DependencyStatus::UnavailableOther;
  const auto start = Clock::now();
  Clock::time_point done;
  check.CheckAsync([&](DependencyStatus status) {
    caller = std::this_thread::get_id();
    result = status;
    done = Clock::now();
  });
  check.WaitForAll();
  EXPECT_EQ(result, DependencyStatus::Available);
  EXPECT_NE(caller, std::this_thread::get_id());
  EXPECT_GE(std::chrono::duration<double>(done - start).count(), 0.05);
}

TEST(LocalDependencyCheck, ReportsTheConfiguredFailureOrNeverCompletes) {
  struct Case {
    LocalDependencyCheck::Settings settings;
    int calls;
    DependencyStatus status;
  };
  const Case cases[] = {
      {{.result = DependencyStatus::UnavailableMissing}, 1, DependencyStatus::UnavailableMissing},
      {{.completes = false}, 0, DependencyStatus::Available},
  };
  for (const Case& c : cases) {
    LocalDependencyCheck check(c.settings);
    std::atomic<int> calls = 0;
    // Starts at the value the never-completing case expects, so that case passes with the variable
    // untouched.
    DependencyStatus seen = DependencyStatus::Available;
    check.CheckAsync([&](DependencyStatus status) {
      seen = status;
      ++calls;
    });
    check.WaitForAll();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(seen, c.status);
  }
}

TEST(LocalDependencyCheck, DestroyingStopsAWaitingWorkerWithoutCallingBack) {
  std::atomic<int> calls = 0;
  const auto start = Clock::now();
  {
    // The 30 s delay against the 5 s limit tells a stopped worker from one that was waited out.
    LocalDependencyCheck check({.delaySeconds = 30});
    check.CheckAsync([&](DependencyStatus) { ++calls; });
  }
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 5.0);
  EXPECT_EQ(calls, 0);
}

TEST(ServiceApp, HasOneDefaultInstanceAndUsesTheInstalledCheck) {
  EXPECT_EQ(&ServiceApp::DefaultInstance(), &ServiceApp::DefaultInstance());
  auto installed = std::make_unique<LocalDependencyCheck>(
      LocalDependencyCheck::Settings{.result = DependencyStatus::UnavailableUpdating});
  // Taken before the move: ownership goes to ServiceApp, but the object stays where it is.
  LocalDependencyCheck& check = *installed;
  ServiceApp::SetDependencyCheck(std::move(installed));
  std::atomic<DependencyStatus> seen = DependencyStatus::Available;
  ServiceApp::CheckAndFixDependenciesAsync([&](DependencyStatus status) { seen = status; });
  check.WaitForAll();
  EXPECT_EQ(seen, DependencyStatus::UnavailableUpdating);
  ServiceApp::SetDependencyCheck(nullptr);
}
