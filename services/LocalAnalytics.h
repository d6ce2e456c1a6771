#pragma once
// LocalAnalytics: analytics events as rows of the save database's "analytics_events" table,
// each with its time stamp (UTC, ISO 8601 with milliseconds) and the id of this run's session.
// Without a save database (preferences in memory only) the rows are only kept in memory.
// The last rows of the run are also kept in memory for tests and the debug overlay.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "services/AnalyticsBackend.h"

namespace engine {
class Database;
}

struct AnalyticsRow {
  std::string session;
  std::string time;
  AnalyticsEvent event;
};

class LocalAnalytics final : public AnalyticsBackend {
 public:
  static constexpr std::string_view kTable = "analytics_events";
  static constexpr std::size_t kRecentLimit = 256;
  // The save keeps the newest events only: a few rows a level would otherwise grow it for ever.
  static constexpr std::int64_t kMostStoredRows = 10000;

  LocalAnalytics();

  void Record(const AnalyticsEvent& event) override;

  const std::string& SessionId() const { return _session; }
  const std::deque<AnalyticsRow>& Recent() const { return _recent; }

  // "2024-05-01T12:30:00.125Z" for the current moment.
  static std::string TimeStamp();

 private:
  bool Write(engine::Database& db, const AnalyticsRow& row);

  std::string _session;
  std::deque<AnalyticsRow> _recent;
  bool _warnedNoDatabase = false;
};
