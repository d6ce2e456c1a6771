#pragma once
// CrashReporter: writes a report file when the process dies of a fatal signal (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) or an uncaught exception: the cause, the game version, the level
// being played, the process id and a backtrace. Everything the handler needs (the file path,
// the version text) is prepared at Install, and the handler itself only makes async-signal-safe
// calls (open, write, backtrace_symbols_fd). After writing it hands the signal on to the
// handler that was there before (a sanitizer's, or the default that ends the process), so the
// process still dies of the same signal.
#include <string>
#include <string_view>

class CrashReporter {
 public:
  // Installs the handlers; the report will be "<folder>/crash-YYYYMMDD-HHMMSS-<pid>.txt".
  // False (and a log line) when the folder cannot be made. Call on the main thread.
  static bool Install(const std::string& folder);
  // Puts back the handlers found at Install.
  static void Uninstall();
  static bool IsInstalled();
  static std::string ReportPath();

  // "<folder of the save file>/crashes".
  static std::string DefaultFolder();
  static std::string_view GameVersion();

  // The level written into a report; any thread.
  static void SetLevel(int level);
  // The service's switch that reports uncaught exceptions as fatal crashes (otherwise they are
  // written as non-fatal, though the process still ends); any thread.
  static void SetReportUncaughtExceptionsAsFatal(bool fatal);
  static bool ReportsUncaughtExceptionsAsFatal();

  // The report of an uncaught exception, as the terminate handler writes it. Once per process:
  // later reports (the abort that follows) are skipped.
  static void WriteExceptionReport(std::string_view what);
};
