/*
 * Holds the desktop and clock that reminders use, and turns the due rows of the schedule into a
 * single notification. PostDue loads the schedule, sorts it against Now, posts through Desktop and
 * has ReminderSchedule record the result. Desktop and clock sit in one function-local state
 * without a lock.
 */
#include "services/Reminders.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/storage/Database.h"
#include "services/ReminderSchedule.h"

namespace {

struct State {
  // Never null: it starts quiet and SetDesktop puts a quiet one in place of null, so Desktop can
  // dereference it unchecked.
  std::unique_ptr<ReminderDesktop> desktop = std::make_unique<QuietDesktop>();
  std::optional<std::int64_t> fixedNow;
};

State& Slot() {
  static State state;
  return state;
}

}  // namespace

ReminderDesktop& Reminders::Desktop() { return *Slot().desktop; }

void Reminders::SetDesktop(std::unique_ptr<ReminderDesktop> desktop) {
  Slot().desktop = desktop ? std::move(desktop) : std::make_unique<QuietDesktop>();
}

std::int64_t Reminders::Now() {
  if (Slot().fixedNow) return *Slot().fixedNow;
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Reminders::SetClock(std::optional<std::int64_t> fixedNow) { Slot().fixedNow = fixedNow; }

bool Reminders::PostDue(engine::Database& db, const std::function<ReminderIcons()>& icons) {
  const std::int64_t now = Now();
  const std::vector<Reminder> all = ReminderSchedule::Load(db);
  std::vector<Reminder> due;
  std::optional<PostedReminder> lastShown;
  // With slot 0 shown and 13 hours gone since the start, slot 1 (12 hours) is due, slots 2 and 3
  // wait, and the new notification takes over slot 0's.
  for (const Reminder& r : all) {
    if (r.shown) lastShown = r.shown;  // slots come in order: the last is the newest
    else if (r.fireAt <= now) due.push_back(r);
  }
  if (due.empty()) {
    engine::Log::Info("Reminders: none due ({} waiting)", std::count_if(all.begin(), all.end(), [&](const Reminder& r) {
                        return !r.shown && r.fireAt > now;
                      }));
    return false;
  }
  const ReminderIcons files = icons ? icons() : ReminderIcons{};
  const ReminderNotice notice{kTitle, kText, files.small, files.large, kChannel, lastShown};
  const std::optional<PostedReminder> posted = Desktop().Post(notice);
  if (!posted) return false;  // left due: the next run tries again
  ReminderSchedule::MarkShown(db, due, *posted);
  engine::Log::Info("Reminders: posted \"{}\" for {} reminder(s) due (notification {})", kTitle, due.size(),
                    posted->id);
  return true;
}
