/*
 * Turns level and named events into records and hands them to one backend shared by the whole
 * process. Each logging method ends in Send, which checks the collection switch and then fetches
 * the backend.
 */
#include "services/Analytics.h"

#include <atomic>
#include <mutex>
#include <string>

#include "services/LocalAnalytics.h"

namespace {

struct AnalyticsState {
  std::mutex mutex;  // guards the backend's replacement, not its use
  std::unique_ptr<AnalyticsBackend> backend;
  std::atomic<bool> collecting{true};
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

AnalyticsEvent LevelEvent(std::string_view name, int level) {
  return {std::string(name), std::string(Analytics::kLevelParameter), std::to_string(level)};
}

}  // namespace

void Analytics::LogLevelStart(int level) { Send(LevelEvent(kLevelStartEvent, level)); }
void Analytics::LogLevelEnd(int level) { Send(LevelEvent(kLevelEndEvent, level)); }
void Analytics::LogLevelUp(int level) { Send(LevelEvent(kLevelUpEvent, level)); }

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int value) {
  Send({std::string(name), std::string(parameter), static_cast<std::int64_t>(value)});
}

void Analytics::SetCollectionEnabled(bool enabled) { State().collecting.store(enabled); }
bool Analytics::CollectionEnabled() { return State().collecting.load(); }

AnalyticsBackend& Analytics::Backend() {
  AnalyticsState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.backend) s.backend = std::make_unique<LocalAnalytics>();
  // The reference outlives the lock, and SetBackend destroys the old backend. Replace it only
  // where no event can be in the middle of being recorded.
  return *s.backend;
}

void Analytics::SetBackend(std::unique_ptr<AnalyticsBackend> backend) {
  AnalyticsState& s = State();
  std::lock_guard lock(s.mutex);
  s.backend = std::move(backend);
}

void Analytics::Send(AnalyticsEvent event) {
  // Checked before the backend is fetched, so a dropped event does not cause one to be made.
  if (!CollectionEnabled()) return;
  Backend().Record(event);
}
