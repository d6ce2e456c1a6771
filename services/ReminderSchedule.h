#pragma once
// ReminderSchedule: the four reminders of the last start, as rows of the save database's
// "reminders" table: when each fires (seconds since the epoch, UTC), and once it was shown, the
// notification that showed it. Each start replaces the whole table; `--remind` marks what it
// posted. A row that does not read as a reminder of its start is dropped with a log line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ReminderDesktop.h"

namespace engine {
class Database;
}

struct Reminder {
  int slot = 0;                     // 0 to 3: 4, 12, 20 and 28 hours after the start
  std::int64_t scheduledAt = 0;     // the start it counts from
  std::int64_t fireAt = 0;
  std::optional<PostedReminder> shown;
};

class ReminderSchedule {
 public:
  static constexpr std::string_view kTable = "reminders";
  static constexpr int kCount = 4;

  // 4 + 8 × slot hours.
  static std::int64_t OffsetSeconds(int slot);

  // Every reminder of the table in slot order; damaged rows are deleted, one log line each.
  static std::vector<Reminder> Load(engine::Database& db);
  // Throws the old schedule away and writes four fresh reminders counted from `now`. The fresh
  // ones, or nothing when the database refused them (logged).
  static std::vector<Reminder> Replace(engine::Database& db, std::int64_t now);
  static bool MarkShown(engine::Database& db, const std::vector<Reminder>& reminders, const PostedReminder& posted);
};
