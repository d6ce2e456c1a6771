/*
 * Writes one text report when the process dies from a fatal signal or an uncaught exception, then
 * lets the earlier handlers have their turn. Install does the work that needs memory: it builds
 * the report path, warms up the unwinder and sets an alternate stack before it hooks the signals
 * and the terminate handler. The signal path then relies on fixed buffers and plain writes. Both
 * paths share one flag, so the first cause to arrive owns the report.
 */
#include "services/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFiles.h"
#include "services/BuildInfo.h"

namespace {

constexpr std::array<int, 5> kSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;
constexpr std::size_t kAltStackSize = 128 * 1024;

// Prepared at Install; only read by the handlers.
char g_path[4096];
std::atomic<bool> g_installed{false};
std::atomic<int> g_level{0};
std::atomic<bool> g_fatalExceptions{false};
// Claimed with an atomic exchange by the first report. The abort that ends an uncaught exception
// raises SIGABRT, and without this flag its report would overwrite the exception's.
std::atomic<bool> g_reported{false};
// Indexed by signal number, hence the size.
struct sigaction g_previous[NSIG];
std::terminate_handler g_previousTerminate = nullptr;
alignas(16) char g_altStack[kAltStackSize];

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (abort)";
  }
  return "fatal signal";
}

// Async-signal-safe output helpers: no allocation, no locks.
void Put(int fd, const char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0) {
    // A write may take only part of the text, so the loop goes on from where it stopped. On an
    // error the rest is dropped, as a crash handler has nobody to tell.
    const ssize_t written = ::write(fd, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

void PutNumber(int fd, long long value) {
  // Filled from the back: for -42 it takes the zero, then 2, 4 and the sign. A 64-bit value needs
  // at most 19 digits, a sign and the zero, so 24 is enough.
  char digits[24];
  char* end = digits + sizeof digits;
  char* at = end;
  *--at = '\0';
  const bool negative = value < 0;
  // Negated as unsigned, because the most negative value has no positive counterpart in the signed
  // type.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
  // Runs at least once, so that 0 prints as a digit.
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (negative) *--at = '-';
  Put(fd, at);
}

void WriteReport(const char* cause, const char* detail, bool fatal) {
  // The file is created only now, so a run without a crash leaves none. Its mode lets only the
  // owner read and write it.
  const int fd = ::open(g_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // Both views end in the literal's terminating zero.
  Put(fd, "Gravelmoor crash report\nversion: ");
  Put(fd, BuildInfo::Version().data());
  Put(fd, "\ncommit: ");
  Put(fd, BuildInfo::Commit().data());
  Put(fd, "\nlevel: ");
  PutNumber(fd, g_level.load());
  Put(fd, "\npid: ");
  PutNumber(fd, ::getpid());
  Put(fd, "\ncause: ");
  Put(fd, cause);
  Put(fd, detail);
  Put(fd, fatal ? "\nseverity: fatal\nbacktrace:\n" : "\nseverity: non-fatal\nbacktrace:\n");
  // The frames stay on the stack, and backtrace_symbols_fd writes straight to the descriptor,
  // where backtrace_symbols would allocate its result.
  void* frames[kMaxFrames];
  const int count = ::backtrace(frames, kMaxFrames);
  ::backtrace_symbols_fd(frames, count, fd);
  ::close(fd);
  // Said only now, when there is a report to look at.
  Put(STDERR_FILENO, "gravelmoor: crash report written to ");
  Put(STDERR_FILENO, g_path);
  Put(STDERR_FILENO, "\n");
}

void OnFatalSignal(int signal, siginfo_t*, void*) {
  if (!g_reported.exchange(true)) WriteReport("signal ", SignalName(signal), true);
  // Hand the signal on: it is blocked while this handler runs, so it arrives at the earlier
  // handler (or the default action) as soon as this one returns. A fault that is not raised
  // again this way happens again on return and meets the earlier handler then.
  struct sigaction previous = g_previous[signal];
  // An ignored signal would be swallowed when raised again, so the default action takes its place.
  // The flag is tested first because sa_handler is meaningful only without SA_SIGINFO.
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) previous.sa_handler = SIG_DFL;
  ::sigaction(signal, &previous, nullptr);
  ::raise(signal);
}

void OnTerminate() {
  std::string what = "std::terminate without an active exception";
  // Rethrowing is the way to get at the type and text of the current exception; both catches keep
  // it from leaving this handler.
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
      what = "an exception that is not a std::exception";
    }
  }
  CrashReporter::WriteExceptionReport(what);
  if (g_previousTerminate) g_previousTerminate();
  // Reached if there was no earlier handler or if it returned; a terminate handler must not
  // return.
  std::abort();
}

void UseAltStack() {
  // A stack overflow needs a stack of its own for the handler; keep one that is already set
  // (a sanitizer's).
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  // An alternate stack belongs to the thread that sets it, here the one that calls Install.
  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof g_altStack;
  ::sigaltstack(&stack, nullptr);
}

bool PreparePath(const std::string& folder) {
  std::string error;
  if (!engine::SaveFiles::MakePrivateFolders(folder, error)) {
    engine::Log::Warning("Crash reports: " + error);
    return false;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Named after the time of Install, not of the crash. The process id keeps two games started in
  // the same second apart.
  const std::string path = fmt::format("{}/crash-{:04}{:02}{:02}-{:02}{:02}{:02}-{}.txt", folder, local.tm_year + 1900,
                                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                                       ::getpid());
  // The terminating zero needs a place too: 4095 characters fit, 4096 do not.
  if (path.size() >= sizeof g_path) {
    engine::Log::Warning("Crash reports: the folder path is too long: " + folder);
    return false;
  }
  std::memcpy(g_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

bool CrashReporter::Install(const std::string& folder) {
  // Without this, a second Install would save our own handlers as the earlier ones, and a signal
  // would be handed back to us. It also means that a failure below leaves nothing installed.
  if (g_installed) Uninstall();
  if (!PreparePath(folder)) return false;
  // The first backtrace loads the unwinder, which allocates: do it now, not in the handler.
  void* warmUp[1];
  ::backtrace(warmUp, 1);
  UseAltStack();
  g_reported = false;
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  // SA_SIGINFO selects the three-argument handler, and SA_ONSTACK runs it on the alternate stack.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) ::sigaction(signal, &action, &g_previous[signal]);
  g_previousTerminate = std::set_terminate(OnTerminate);
  g_installed = true;
  return true;
}

void CrashReporter::Uninstall() {
  // A second call, or one without Install, changes nothing; restoring from unsaved entries would
  // reset the signals.
  if (!g_installed.exchange(false)) return;
  for (int signal : kSignals) ::sigaction(signal, &g_previous[signal], nullptr);
  std::set_terminate(g_previousTerminate);
  g_previousTerminate = nullptr;
}

bool CrashReporter::IsInstalled() { return g_installed; }
std::string CrashReporter::ReportPath() { return g_installed ? std::string(g_path) : std::string(); }

std::string CrashReporter::DefaultFolder() {
  const std::string save = engine::Prefs::IsPersistent() ? engine::Prefs::Store().Path() : engine::DefaultPrefsPath();
  // Beside the save file: a save at data/game.db gives data/crashes.
  return (std::filesystem::path(save).parent_path() / "crashes").string();
}

std::string_view CrashReporter::GameVersion() { return BuildInfo::Version(); }

void CrashReporter::SetLevel(int level) { g_level = level; }
void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool fatal) { g_fatalExceptions = fatal; }
bool CrashReporter::ReportsUncaughtExceptionsAsFatal() { return g_fatalExceptions; }

void CrashReporter::WriteExceptionReport(std::string_view what) {
  // The order matters: while not installed, the call returns before it can claim the single
  // report.
  if (!g_installed || g_reported.exchange(true)) return;
  // A view need not end in a zero, which the writer relies on to find the length.
  const std::string detail(what);
  // The flag changes only the severity line of the report, not whether the process ends.
  WriteReport("uncaught exception: ", detail.c_str(), g_fatalExceptions);
}
