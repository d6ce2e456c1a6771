#pragma once
// UserTimerRequest: the user-level timer that runs `gravelmoor --remind` at each reminder's time
// while the game is closed: a timer unit firing at fixed calendar times (UTC) and the service it
// starts, whose command is an argument list run without a shell. As unit files in the user's
// unit folder, enabled, the timer outlives a restart of the desktop: a time missed while the
// machine was off fires as the user's session comes back (Persistent).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct UserTimerRequest {
  // The units are named after the save ("gravelmoor-remind-1a2b3c4d.timer"): each save has its
  // own timer, so that a run on another save (--prefs) never replaces the player's reminders.
  std::string timerUnit;
  std::string serviceUnit;
  std::string description;
  std::vector<std::string> calendar;  // "2026-12-26 00:37:03 UTC", one per reminder
  std::vector<std::string> command;   // the binary's absolute path, then its arguments

  // The save's path is made absolute (the service runs in another folder). Null, with `problem` set, when the binary's path is not absolute or a path holds a '$' (the
  // service manager would read it as a variable of its environment) or a control character.
  static std::optional<UserTimerRequest> For(const std::string& executable, const std::string& savePath,
                                             const std::vector<std::int64_t>& fireTimes, std::string& problem);
  // "2026-12-26 00:37:03 UTC" for seconds since the epoch.
  static std::string CalendarTime(std::int64_t secondsSinceEpoch);

  // The two unit files' text. Each word of the command is quoted and escaped so that the service
  // manager reads it back as that one literal argument (spaces, quotes, backslashes, '%').
  std::string TimerFile() const;
  std::string ServiceFile() const;
  // A command word as a unit file writes it.
  static std::string QuotedWord(const std::string& word);
};
