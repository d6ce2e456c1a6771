#pragma once
// SessionBusDesktop: the reminders on a Linux desktop, over the user's session bus: notifications
// through the freedesktop notification service (org.freedesktop.Notifications), the timer as
// unit files of the user's service manager (org.freedesktop.systemd1), enabled so that it is
// loaded again after a restart (a transient unit where the files cannot be written), whose
// service runs `gravelmoor --remind` from an argument list. Whatever the desktop lacks (a session bus, a
// notification server, a user service manager) is said once in the log and the call does nothing.
// The bus is found from DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus; it is never launched.
#include <optional>
#include <string>

#include "services/ReminderDesktop.h"

struct DBusConnection;

class SessionBusDesktop final : public ReminderDesktop {
 public:
  SessionBusDesktop() = default;
  ~SessionBusDesktop() override;
  SessionBusDesktop(const SessionBusDesktop&) = delete;
  SessionBusDesktop& operator=(const SessionBusDesktop&) = delete;

  std::optional<PostedReminder> Post(const ReminderNotice& notice) override;
  void Withdraw(const PostedReminder& posted) override;
  void ArmTimer(const UserTimerRequest& request) override;

  // The bus address the desktop would use; empty when there is none.
  static std::string SessionBusAddress();

 private:
  bool Connect();
  std::optional<std::string> NotificationServer();
  void SayOnce(bool& said, const std::string& line);
  void NoManager(const std::string& why);
  void StartSavedTimer(const UserTimerRequest& request);
  void StartTransientTimer(const UserTimerRequest& request);

  DBusConnection* _connection = nullptr;
  bool _triedToConnect = false;
  bool _saidNoBus = false;
  bool _saidNoServer = false;
  bool _saidNoManager = false;
};
