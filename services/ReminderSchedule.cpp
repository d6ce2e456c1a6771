/*
 * Keeps the reminders of one start in the database and checks them when they are read back.
 * Replace writes one row per slot in a single transaction. Load passes each row through Damage,
 * which fills a Reminder or says what is wrong with it, and hands the rejected rows to Drop.
 * MarkShown later ties rows to the notification that showed them. Writer and reader share
 * OffsetSeconds, so a changed formula makes Load reject the rows stored under the old one.
 */
#include "services/ReminderSchedule.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/Database.h"

namespace {

constexpr const char* kCreate =
    "CREATE TABLE reminders (slot INTEGER PRIMARY KEY, scheduled_at INTEGER NOT NULL, fire_at INTEGER NOT NULL, "
    "notification_id INTEGER, server TEXT)";
constexpr const char* kSelect = "SELECT rowid, slot, scheduled_at, fire_at, notification_id, server FROM reminders";

// Why the row is not a reminder, or empty when it is one.
std::string Damage(const engine::Statement& row, Reminder& out) {
  using engine::ColumnType;
  for (int column = 1; column <= 3; ++column)
    if (row.TypeOf(column) != ColumnType::Integer) return "a time or slot that is not a whole number";
  out.slot = static_cast<int>(row.Int(1));
  out.scheduledAt = row.Int(2);
  out.fireAt = row.Int(3);
  // Tested on the 64-bit value because out.slot is already narrowed: 4294967296 would have become
  // slot 0 and passed. The test must also come before OffsetSeconds uses the slot.
  if (row.Int(1) < 0 || row.Int(1) >= ReminderSchedule::kCount) return fmt::format("slot {}", row.Int(1));
  // Slot 1 of a start at 1000 has one acceptable fire time: 1000 + 43200 = 44200.
  if (out.scheduledAt < 0 || out.fireAt != out.scheduledAt + ReminderSchedule::OffsetSeconds(out.slot))
    return fmt::format("fire time {} for a start at {}", out.fireAt, out.scheduledAt);
  const ColumnType id = row.TypeOf(4);
  const ColumnType server = row.TypeOf(5);
  if (id == ColumnType::Null && server == ColumnType::Null) return {};
  if (id != ColumnType::Integer || server != ColumnType::Text) return "a shown notification without its id and server";
  if (row.Int(4) <= 0 || row.Int(4) > std::numeric_limits<std::uint32_t>::max())
    return fmt::format("notification id {}", row.Int(4));
  out.shown = PostedReminder{static_cast<std::uint32_t>(row.Int(4)), row.Text(5)};
  return {};
}

void Drop(engine::Database& db, std::int64_t rowid, const std::string& why) {
  engine::Log::Warning("Reminders: dropped a damaged row of the schedule in {} ({})", db.Path(), why);
  db.Execute("DELETE FROM reminders WHERE rowid = ?1", rowid);
}

}  // namespace

std::int64_t ReminderSchedule::OffsetSeconds(int slot) { return (4 + 8 * static_cast<std::int64_t>(slot)) * 3600; }

std::vector<Reminder> ReminderSchedule::Load(engine::Database& db) {
  std::vector<Reminder> reminders;
  if (!db.HasTable(kTable)) return reminders;
  std::vector<std::pair<std::int64_t, std::string>> damaged;
  engine::Statement select = db.Prepare(kSelect);
  while (select.Step() == engine::StepResult::Row) {
    Reminder reminder;
    std::string why = Damage(select, reminder);
    if (why.empty()) reminders.push_back(reminder);
    else damaged.emplace_back(select.Int(0), std::move(why));
  }
  // The loop ends at the last row and on an error alike. After an error the rows read so far are
  // discarded and nothing is deleted.
  if (!select) {
    engine::Log::Warning("Reminders: the schedule cannot be read ({}); it is made afresh at the next start",
                         db.ErrorText());
    return {};
  }
  // The deletes wait until the scan is over and its statement replaced by an empty one, so no row
  // goes while the select still steps.
  select = engine::Statement();
  for (const auto& [rowid, why] : damaged) Drop(db, rowid, why);
  return reminders;
}

std::vector<Reminder> ReminderSchedule::Replace(engine::Database& db, std::int64_t now) {
  std::vector<Reminder> fresh;
  for (int slot = 0; slot < kCount; ++slot) fresh.push_back({slot, now, now + OffsetSeconds(slot), std::nullopt});
  // Dropped and made again: whatever shape an old or damaged table had goes with it.
  bool ok = db.Begin() && db.Execute("DROP TABLE IF EXISTS reminders") && db.Execute(kCreate);
  for (const Reminder& r : fresh)
    ok = ok && db.Execute("INSERT INTO reminders (slot, scheduled_at, fire_at) VALUES (?1, ?2, ?3)", r.slot,
                          r.scheduledAt, r.fireAt);
  if (ok && db.Commit()) return fresh;
  engine::Log::Warning("Reminders: the schedule could not be written ({})", db.ErrorText());
  // Begin itself may have failed, so the rollback depends on a transaction being open. It also
  // brings back the table dropped above.
  if (db.InTransaction()) db.Rollback();
  return {};
}

// Several reminders can share one notification, so they get the same id and server, in one
// transaction: all the updates are kept or none.
bool ReminderSchedule::MarkShown(engine::Database& db, const std::vector<Reminder>& reminders,
                                 const PostedReminder& posted) {
  bool ok = db.Begin();
  for (const Reminder& r : reminders)
    ok = ok && db.Execute("UPDATE reminders SET notification_id = ?1, server = ?2 WHERE slot = ?3",
                          static_cast<std::int64_t>(posted.id), posted.server, r.slot);
  if (ok && db.Commit()) return true;
  engine::Log::Warning("Reminders: could not note the reminder as shown ({})", db.ErrorText());
  if (db.InTransaction()) db.Rollback();
  return false;
}
