/*
 * Turns a list of reminder times into the text of a systemd timer and its service. For checks the
 * paths and fills a request, and is the only step that can refuse; TimerFile and ServiceFile then
 * render the request without further checks. The timer's Unit line names the service, so both
 * texts must come from the same request.
 */
#include "services/UserTimerRequest.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

namespace {

// Text the service manager takes literally in a command line.
bool Literal(const std::string& text) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, count as
  // less than 0x20 and get an accented path refused.
  for (const char c : text)
    if (c == '$' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// FNV-1a: a short name that stays the same for the same save from run to run.
std::string UnitStem(const std::string& save) {
  std::uint32_t hash = 2166136261u;
  for (const char c : save) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return fmt::format("gravelmoor-remind-{:08x}", hash);
}

}  // namespace

// gmtime_r counts years from 1900 and months from 0, so 0 seconds gives 70 and 0, written as
// 1970-01-01 00:00:00 UTC.
std::string UserTimerRequest::CalendarTime(std::int64_t secondsSinceEpoch) {
  const std::time_t seconds = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                     utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::string UserTimerRequest::QuotedWord(const std::string& word) {
  std::string quoted = "\"";
  for (const char c : word) {
    // The escape goes in ahead of its character in a single pass, so an added backslash is not
    // escaped again: a"b becomes "a\"b", and 50% becomes "50%%".
    if (c == '\\' || c == '"') quoted += '\\';
    if (c == '%') quoted += '%';  // a specifier otherwise
    quoted += c;
  }
  return quoted + "\"";
}

std::string UserTimerRequest::TimerFile() const {
  std::string text = fmt::format("[Unit]\nDescription={}\n\n[Timer]\n", description);
  for (const std::string& time : calendar) text += fmt::format("OnCalendar={}\n", time);
  text += fmt::format("Persistent=true\nUnit={}\n\n[Install]\nWantedBy=timers.target\n", serviceUnit);
  return text;
}

std::string UserTimerRequest::ServiceFile() const {
  std::string line;
  // Even an empty word is quoted to two characters, so the line is empty only before the first
  // word and no later separator is dropped.
  for (const std::string& word : command) line += (line.empty() ? "" : " ") + QuotedWord(word);
  return fmt::format("[Unit]\nDescription={}\n\n[Service]\nType=oneshot\nExecStart={}\n", description, line);
}

std::optional<UserTimerRequest> UserTimerRequest::For(const std::string& executable, const std::string& savePath,
                                                      const std::vector<std::int64_t>& fireTimes,
                                                      std::string& problem) {
  if (executable.empty() || executable.front() != '/') {
    problem = fmt::format("the game's path \"{}\" is not absolute", executable);
    return std::nullopt;
  }
  std::error_code ec;
  // An empty path stays empty and is refused below; the error code makes a failed lookup a refusal
  // too, not an exception.
  const std::string save = savePath.empty() ? std::string() : std::filesystem::absolute(savePath, ec).string();
  if (save.empty() || ec) {
    problem = fmt::format("the save \"{}\" has no absolute path", savePath);
    return std::nullopt;
  }
  // Checked once the save is absolute, because the folder put in front of it can hold a '$' as
  // well.
  for (const std::string* path : {&executable, &save}) {
    if (!Literal(*path)) {
      problem = fmt::format("the path \"{}\" holds a '$' or a control character", *path);
      return std::nullopt;
    }
  }
  UserTimerRequest request;
  request.timerUnit = UnitStem(save) + ".timer";
  request.serviceUnit = UnitStem(save) + ".service";
  request.description = "Gravelmoor's reminders";
  for (const std::int64_t time : fireTimes) request.calendar.push_back(CalendarTime(time));
  request.command = {executable, "--remind", "--prefs", save};
  return request;
}
