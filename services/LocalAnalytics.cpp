/*
 * Stores each analytics event as one row stamped with the session and time. Record builds the row,
 * has Write put it in the save database when there is one, and then moves it into the bounded
 * in-memory list whether or not the write succeeded. The session id is drawn once at construction
 * and shared by every row of this object.
 */
#include "services/LocalAnalytics.h"

#include <chrono>
#include <ctime>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"

namespace {

// Not from engine::Random: the session id must not shift the game's seeded sequence.
std::string NewSessionId() {
  std::random_device device;
  const std::uint64_t high = device();
  const std::uint64_t low = device();
  // Two 32-bit draws make one 64-bit number, padded with zeros to 16 hex digits.
  return fmt::format("{:016x}", (high << 32) | low);
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, session TEXT NOT NULL, time TEXT NOT NULL, "
    "name TEXT NOT NULL, parameter TEXT, value_text TEXT, value_int INTEGER)";

constexpr const char* kInsert =
    "INSERT INTO analytics_events (session, time, name, parameter, value_text, value_int) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

}  // namespace

LocalAnalytics::LocalAnalytics() : _session(NewSessionId()) {}

std::string LocalAnalytics::TimeStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Taken from the same `now` as the seconds, so both parts describe one moment: 1714566600125 ms
  // leaves 125.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                     utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

void LocalAnalytics::Record(const AnalyticsEvent& event) {
  AnalyticsRow row{_session, TimeStamp(), event};
  if (engine::Database* db = engine::Prefs::Db()) {
    Write(*db, row);
  } else if (!_warnedNoDatabase) {
    _warnedNoDatabase = true;
    engine::Log::Warning("Analytics: no save database in this run; events are kept in memory only");
  }
  _recent.push_back(std::move(row));
  // One row is added per call, so dropping one is enough to hold the limit.
  if (_recent.size() > kRecentLimit) _recent.pop_front();
}

// Each step runs only if the one before succeeded, so the logged error text belongs to the step
// that failed. The trim keeps the newest 10000 ids: with a highest id of 10005, ids up to 5 are
// deleted.
bool LocalAnalytics::Write(engine::Database& db, const AnalyticsRow& row) {
  // Made each time: the save database may have been reopened (a new file) since the last event.
  bool ok = db.Execute(kCreateTable);
  if (ok) {
    engine::Statement insert = db.Prepare(kInsert);
    insert.Bind(1, row.session).Bind(2, row.time).Bind(3, row.event.name);
    if (row.event.parameter.empty()) insert.BindNull(4);
    else insert.Bind(4, row.event.parameter);
    // Both value columns start as NULL and the one matching the held type is then bound over it,
    // so a text event leaves value_int NULL.
    insert.BindNull(5).BindNull(6);
    if (const auto* text = std::get_if<std::string>(&row.event.value)) insert.Bind(5, *text);
    if (const auto* number = std::get_if<std::int64_t>(&row.event.value)) insert.Bind(6, *number);
    ok = insert.Run();
  }
  // Ids only rise (AUTOINCREMENT): the newest rows are the ones above the highest id less the cap.
  if (ok)
    ok = db.Execute("DELETE FROM analytics_events WHERE id <= (SELECT max(id) FROM analytics_events) - ?1",
                    kMostStoredRows);
  if (!ok) engine::Log::Warning("Analytics: could not store the event \"" + row.event.name + "\": " + db.ErrorText());
  return ok;
}
