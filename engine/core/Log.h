#pragma once
// Log: the one place every layer reports to. Lines are kept in memory so that tests and
// scripts can count them (log.count("TEXT")), and echoed to stderr unless turned off.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Lines containing `part`, since the last Clear.
  static std::size_t Count(std::string_view part);
  static const std::vector<LogLine>& Lines();
  static void Clear();

  static void SetEcho(bool echo);
  // An extra receiver of every line (the window's console, a crash report); empty to remove.
  static void SetSink(std::function<void(const LogLine&)> sink);
};

}  // namespace engine
