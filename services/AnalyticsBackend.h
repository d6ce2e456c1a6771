#pragma once
// AnalyticsBackend: where analytics events go. The local backend keeps them in the save
// database; a remote service can stand behind the same interface. Called on the game loop.
#include <cstdint>
#include <string>
#include <variant>

struct AnalyticsEvent {
  std::string name;
  std::string parameter;  // empty: the event has no parameter
  std::variant<std::monostate, std::int64_t, std::string> value;
};

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void Record(const AnalyticsEvent& event) = 0;
};
