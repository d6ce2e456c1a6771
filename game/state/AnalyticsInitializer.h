#pragma once
// AnalyticsInitializer: starts the analytics and crash-reporting service when its first frame
// begins. The service's dependency check calls back on a worker thread; the callback touches
// only the service and a shared readiness flag (never this component, which may be gone by
// then), and the game loop polls the flag.
#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class AnalyticsInitializer : public engine::Component {
 public:
  AnalyticsInitializer();

  // The service reported all its dependencies available; only ever goes from false to true.
  bool isAnalyticsReady() const { return _ready->load(std::memory_order_acquire); }

  void InitializeAnalytics();

  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  std::shared_ptr<std::atomic<bool>> _ready;
};
