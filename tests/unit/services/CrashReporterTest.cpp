/*
 * Checks the crash reporter by letting forked children really crash, then reading the report and
 * the stderr text they leave in the test's folder. The parent waits for the child before it reads,
 * so the files are complete. The other tests install the reporter in the test process itself and,
 * where that succeeds, uninstall it again so its handlers do not stay behind.
 */
#include "services/CrashReporter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "ServicesFixture.h"
#include "services/BuildInfo.h"

namespace {

// The report files in `folder`.
std::vector<std::filesystem::path> Reports(const std::filesystem::path& folder) {
  // Goes by the name prefix, which leaves out the child's "stderr" file in the same folder.
  // Directory order is unspecified, so the callers rely on the count and on a single entry.
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("crash-")) found.push_back(entry.path());
  return found;
}

// Runs `crash` in a forked child with the reporter installed, its stderr going to the file
// "stderr" beside the reports; returns the child's wait status.
template <class Crash>
int RunCrashingChild(const std::filesystem::path& folder, int level, Crash crash) {
  const pid_t child = fork();
  if (child == 0) {
    const int err = ::open((folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) ::dup2(err, STDERR_FILENO);
    CrashReporter::SetLevel(level);
    // Exit code 3 marks a failed installation, which DiedOf does not take for a crash.
    if (!CrashReporter::Install(folder.string())) _exit(3);
    crash();
    // Reached only if the crash did not happen. _exit skips the exit handlers and buffered output
    // the child inherited from the test runner.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// A sanitizer's own handler, which the reporter hands the signal to, may end the child with an
// exit code instead of the signal.
bool DiedOf(int status, int signal) {
#if defined(__SANITIZE_ADDRESS__)
  // Under the address sanitizer any exit code counts as a death except 0, no crash, and 3, no
  // reporter.
  if (WIFEXITED(status)) return WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3;
#endif
  return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

class CrashReporterTest : public servicestest::ServicesTest {};

}  // namespace

TEST_F(CrashReporterTest, ChildDyingOfSigsegvLeavesAReportWithCauseVersionLevelAndBacktrace) {
  const int status = RunCrashingChild(dir, 7, [] { raise(SIGSEGV); });
  EXPECT_TRUE(DiedOf(status, SIGSEGV)) << "wait status " << status;

  const auto reports = Reports(dir);
  ASSERT_EQ(reports.size(), 1u);
  const std::string report = servicestest::ReadFile(reports[0]);
  EXPECT_NE(report.find("cause: signal SIGSEGV"), std::string::npos) << report;
  EXPECT_NE(report.find("version: " + std::string(CrashReporter::GameVersion()) + "\n"), std::string::npos);
  EXPECT_NE(report.find("commit: " + std::string(BuildInfo::Commit()) + "\n"), std::string::npos);
  EXPECT_NE(report.find("level: 7\n"), std::string::npos);
  EXPECT_NE(report.find("severity: fatal\n"), std::string::npos);
  const std::size_t trace = report.find("backtrace:\n");
  ASSERT_NE(trace, std::string::npos);
  // The heading with its line break is 11 characters, so this asks for at least two more after it.
  EXPECT_GT(report.size(), trace + 12) << "the backtrace has frames";
  // The player is told where the report is, once it exists.
  EXPECT_NE(servicestest::ReadFile(dir / "stderr").find("gravelmoor: crash report written to " + reports[0].string() + "\n"),
            std::string::npos);
}

TEST_F(CrashReporterTest, UncaughtExceptionIsReportedWithItsMessageOnce) {
  const int status = RunCrashingChild(dir, 12, [] {
    CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
    // Thrown on its own thread because the test framework may catch exceptions on the main one.
    // Nothing catches it here, so the runtime calls std::terminate, which by default aborts with
    // SIGABRT.
    std::thread([] { throw std::runtime_error("the gate beam snapped"); }).join();
  });
  EXPECT_TRUE(DiedOf(status, SIGABRT)) << "wait status " << status;

  const auto reports = Reports(dir);
  ASSERT_EQ(reports.size(), 1u);
  const std::string report = servicestest::ReadFile(reports[0]);
  EXPECT_NE(report.find("cause: uncaught exception: the gate beam snapped\n"), std::string::npos) << report;
  EXPECT_NE(report.find("level: 12\n"), std::string::npos);
  EXPECT_NE(report.find("severity: fatal\n"), std::string::npos);
  EXPECT_EQ(report.find("SIGABRT"), std::string::npos) << "the abort that follows writes no second report";
}

TEST_F(CrashReporterTest, InstallPreparesThePathAndUninstallPutsTheHandlersBack) {
  struct sigaction before {};
  // With no new action given, sigaction only reads the current handler, to compare after
  // Uninstall.
  sigaction(SIGSEGV, nullptr, &before);
  ASSERT_TRUE(CrashReporter::Install(dir.string()));
  EXPECT_TRUE(CrashReporter::ReportPath().starts_with(dir.string() + "/crash-"));
  CrashReporter::Uninstall();
  struct sigaction after {};
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
  EXPECT_FALSE(CrashReporter::IsInstalled());
  EXPECT_TRUE(Reports(dir).empty()) << "nothing is written until a crash";
  EXPECT_EQ(engine::Log::Count("Crash report"), 0u) << "nor said: no crash has happened";
}

TEST_F(CrashReporterTest, AFolderThatCannotBeMadeIsReportedAndNothingIsInstalled) {
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // the user's permissions.
  std::ofstream(dir / "file") << "x";
  EXPECT_FALSE(CrashReporter::Install((dir / "file" / "crashes").string()));
  EXPECT_FALSE(CrashReporter::IsInstalled());
  EXPECT_EQ(engine::Log::Count("Crash reports: cannot create the folder"), 1u);
}

TEST_F(CrashReporterTest, TheCrashFolderIsPrivateWhateverTheUmask) {
  // With a umask of zero no permission bits are masked off, so a 0700 folder can only come from
  // the mode the reporter asks for.
  const mode_t umask = ::umask(0);
  // The result is kept and asserted after the umask is restored: a failing ASSERT returns at once
  // and would leave the process-wide umask at zero.
  const bool installed = CrashReporter::Install((dir / "profile" / "crashes").string());
  ::umask(umask);
  ASSERT_TRUE(installed);
  CrashReporter::Uninstall();
  // Both levels are made by Install, so the parent has to be as private as the crash folder
  // itself.
  for (const char* folder : {"profile", "profile/crashes"}) {
    struct stat info {};
    ASSERT_EQ(::stat((dir / folder).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
}
