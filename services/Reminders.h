#pragma once
// Reminders: the run's desktop for the reminders (a QuietDesktop unless one is set: the window
// run and `--remind` set a SessionBusDesktop), the wall clock they count from, and the posting of
// the reminders that came due, for `gravelmoor --remind`. Game loop only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/ReminderDesktop.h"

namespace engine {
class Database;
}

struct ReminderIcons {
  std::string small;  // "icon_1"
  std::string large;  // "icon_2"
};

class Reminders {
 public:
  static constexpr const char* kTitle = "Your castle needs you!";
  static constexpr const char* kText = "Come and defeat intruders";
  static constexpr const char* kChannel = "Gravelmoor_ID";

  static ReminderDesktop& Desktop();
  // Null goes back to the quiet desktop.
  static void SetDesktop(std::unique_ptr<ReminderDesktop> desktop);

  // Seconds since the epoch: the system's clock, or the fixed time set (tests).
  static std::int64_t Now();
  static void SetClock(std::optional<std::int64_t> fixedNow);

  // Posts one notification for the reminders that came due and were not shown yet (several due
  // at once are one notification, taking over the one shown before), and marks them shown. The
  // icons are asked for only when there is something to post. True when one was posted.
  static bool PostDue(engine::Database& db, const std::function<ReminderIcons()>& icons);
};
