#pragma once
// ReminderDesktop: what the reminders need from the desktop: post a notification, take back one
// posted earlier, and arm the user's timer that runs `gravelmoor --remind` while the game is
// closed. SessionBusDesktop does it over the session bus; a run without a desktop (headless,
// scripts) keeps the quiet one, which does nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "services/UserTimerRequest.h"

// A notification the desktop showed: its id on the notification server, and the server's own
// (unique) bus name, so that a later close never reaches another server's notification.
struct PostedReminder {
  std::uint32_t id = 0;
  std::string server;
  bool operator==(const PostedReminder&) const = default;
};

struct ReminderNotice {
  std::string title;
  std::string text;
  std::string smallIconPath;  // "icon_1", absolute; empty for none
  std::string largeIconPath;  // "icon_2"
  std::string channel;
  std::optional<PostedReminder> replaces;  // the last reminder shown, taken over by this one
};

class ReminderDesktop {
 public:
  virtual ~ReminderDesktop() = default;
  // Null when it could not be shown (the log says why).
  virtual std::optional<PostedReminder> Post(const ReminderNotice& notice) = 0;
  virtual void Withdraw(const PostedReminder& posted) = 0;
  // Replaces the timer armed before, if any.
  virtual void ArmTimer(const UserTimerRequest& request) = 0;
};

class QuietDesktop final : public ReminderDesktop {
 public:
  std::optional<PostedReminder> Post(const ReminderNotice&) override { return std::nullopt; }
  void Withdraw(const PostedReminder&) override {}
  void ArmTimer(const UserTimerRequest&) override {}
};
