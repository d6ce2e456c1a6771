/*
 * Replaces the stored reminders with a fresh set each time it is triggered, at Start or by script.
 * Notifications already shown are withdrawn first, then the new fire times go into a timer request
 * along with this program's path and the database's path.
 */
#include "services/PushNotificationObject.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"
#include "services/ReminderSchedule.h"
#include "services/Reminders.h"
#include "services/UserTimerRequest.h"

void PushNotificationObject::Start() { TriggerNotification(); }

std::string PushNotificationObject::OwnExecutable() {
  // With an error_code, read_symlink reports failure instead of throwing, and the caller gets an
  // empty path.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

void PushNotificationObject::TriggerNotification() {
  engine::Database* db = engine::Prefs::Db();
  if (!db) {
    engine::Log::Info("Reminders: no save database in this run; no reminders scheduled");
    return;
  }
  ReminderDesktop& desktop = Reminders::Desktop();
  // Several reminders shown as one notification (each took over the one before) share its id.
  std::vector<PostedReminder> withdrawn;
  // Must run before Replace, as the ids of shown notifications come from the old reminders.
  for (const Reminder& old : ReminderSchedule::Load(*db)) {
    // Three reminders with shown ids A, A and B lead to two withdrawals.
    if (!old.shown || std::find(withdrawn.begin(), withdrawn.end(), *old.shown) != withdrawn.end()) continue;
    desktop.Withdraw(*old.shown);
    withdrawn.push_back(*old.shown);
  }
  const std::vector<Reminder> fresh = ReminderSchedule::Replace(*db, Reminders::Now());
  // The old notifications are already withdrawn here, but no timer is armed without new reminders.
  if (fresh.empty()) return;
  std::vector<std::int64_t> times;
  for (const Reminder& r : fresh) times.push_back(r.fireAt);
  std::string problem;
  if (auto request = UserTimerRequest::For(OwnExecutable(), db->Path(), times, problem))
    desktop.ArmTimer(*request);
  else
    engine::Log::Warning("Reminders: no timer for the reminders: {}", problem);
}

bool PushNotificationObject::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(TriggerNotification) || Component::Invoke(method, args);
}
