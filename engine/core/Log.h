#pragma once
// Log: the one place every layer reports to. Lines are kept in memory so that tests and
// scripts can count them (log.count("TEXT")), and echoed to stderr unless turned off.
#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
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

  // The line formatted first, with fmt's formats ("{}", "{0}", "{:.2f}"), checked as it compiles:
  //   Log::Warning("{} on \"{}\": radius {} must be positive", TypeName(), name, radius);
  template <class... A>
  static void Info(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
  }

  // Lines containing `part`, since the last Clear.
  static std::size_t Count(std::string_view part);
  static const std::vector<LogLine>& Lines();
  static void Clear();

  static void SetEcho(bool echo);
  // An extra receiver of every line (the window's console, a crash report); empty to remove.
  static void SetSink(std::function<void(const LogLine&)> sink);
};

}  // namespace engine
