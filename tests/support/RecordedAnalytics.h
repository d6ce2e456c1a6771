#pragma once
// An analytics backend that keeps every event in a list the test owns.
#include <vector>

#include "services/AnalyticsBackend.h"

namespace testsupport {

class RecordedAnalytics : public AnalyticsBackend {
 public:
  explicit RecordedAnalytics(std::vector<AnalyticsEvent>& events) : _events(events) {}
  void Record(const AnalyticsEvent& event) override { _events.push_back(event); }

 private:
  std::vector<AnalyticsEvent>& _events;
};

}  // namespace testsupport
