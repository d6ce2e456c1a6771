/*
 * Collects log lines in one process-wide state. The level shortcuts all go through Write, which
 * stores the line, echoes it, then calls the sink under one mutex, so threads' lines keep one
 * order throughout.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;  // the analytics worker thread may log
  std::vector<LogLine> lines;
  std::function<void(const LogLine&)> sink;
  bool echo = true;
};

LogState& State() {
  // Built on first use, so static initialisers elsewhere can already log.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.push_back({level, std::string(text)});
  // A string_view need not end in a null, so its length bounds the print.
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  // Runs with the mutex held: a sink must not call Write, Count, Clear or SetSink.
  if (s.sink) s.sink(s.lines.back());
}

std::size_t Log::Count(std::string_view part) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::size_t n = 0;
  // Counts lines, not occurrences: "a a" adds one for "a"; an empty part matches every line.
  for (const LogLine& line : s.lines)
    if (line.text.find(part) != std::string::npos) ++n;
  return n;
}

const std::vector<LogLine>& Log::Lines() { return State().lines; }

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

void Log::SetEcho(bool echo) { State().echo = echo; }

void Log::SetSink(std::function<void(const LogLine&)> sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

}  // namespace engine
