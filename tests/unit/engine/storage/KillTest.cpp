// A writer process saves generation after generation and is killed at random moments; every
// reopen must find one whole generation, never a mix of two and never a file it cannot read,
// and never less than the writer had been told was saved.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>

#include "StorageTestSupport.h"
#include "engine/storage/PreferenceStore.h"

using engine::Log;
using engine::PreferenceStore;
using storagetest::StorageTest;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIntKeys = 6;
constexpr int kFloatKeys = 6;
constexpr int kRounds = 200;
// A writer that reports nothing for this long is stuck, however loaded the machine.
constexpr int kPatienceMs = 60000;

std::string IntKey(int i) { return "int" + std::to_string(i); }
std::string FloatKey(int i) { return "float" + std::to_string(i); }

// A generation also deletes or restores a key, so that deletes have to be atomic too.
void WriteGeneration(PreferenceStore& store, int generation) {
  for (int i = 0; i < kIntKeys; ++i) store.SetInt(IntKey(i), generation);
  for (int i = 0; i < kFloatKeys; ++i) store.SetFloat(FloatKey(i), generation + 0.5f);
  if (generation % 2 == 1)
    store.SetInt("odd", generation);
  else
    store.DeleteKey("odd");
}

// The generation the store holds, or a text that says how its keys disagree.
int ReadGeneration(const PreferenceStore& store, std::string& mismatch) {
  const int generation = store.GetInt(IntKey(0), -1);
  for (int i = 0; i < kIntKeys; ++i)
    if (store.GetInt(IntKey(i), -1) != generation) mismatch += IntKey(i) + " ";
  for (int i = 0; i < kFloatKeys; ++i)
    if (store.GetFloat(FloatKey(i), -1.0f) != generation + 0.5f) mismatch += FloatKey(i) + " ";
  const bool oddExpected = generation % 2 == 1;
  if (store.HasKey("odd") != oddExpected || (oddExpected && store.GetInt("odd") != generation)) mismatch += "odd";
  return generation;
}

// Reports on `reportFd` the generation it opened, then each generation once Save returned.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
  Log::SetEcho(false);
  PreferenceStore store;
  if (!store.Open(path)) _exit(3);
  int generation = store.GetInt(IntKey(0), 0);
  const auto report = [reportFd](int value) {
    if (write(reportFd, &value, sizeof value) != sizeof value) _exit(5);
  };
  report(generation);
  for (;;) {
    WriteGeneration(store, ++generation);
    if (!store.Save()) _exit(4);
    report(generation);
  }
}

// A forked writer, the pipe it reports on, and the times its reports arrived while awaited.
class WriterProcess {
 public:
  explicit WriterProcess(const std::string& path) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      close(fds[0]);
      RunWriter(path, fds[1]);
    }
    close(fds[1]);
    _fd = fds[0];
    _lastReportAt = Clock::now();
  }
  ~WriterProcess() {
    if (_pid > 0 && !_reaped) Kill();
    if (_fd >= 0) close(_fd);
  }
  WriterProcess(const WriterProcess&) = delete;
  WriterProcess& operator=(const WriterProcess&) = delete;

  bool Started() const { return _pid > 0 && _fd >= 0; }
  // Waits for the next report; false when the writer ended or stayed silent past kPatienceMs.
  // `took` is the time since the previous report (since the fork for the first).
  bool AwaitReport(double& tookUs) {
    pollfd ready{_fd, POLLIN, 0};
    if (poll(&ready, 1, kPatienceMs) != 1 || !ReadReport()) return false;
    const Clock::time_point now = Clock::now();
    tookUs = std::chrono::duration<double, std::micro>(now - _lastReportAt).count();
    _lastReportAt = now;
    return true;
  }
  // SIGKILL, reaped, and the reports it wrote before it died read; true when the kill ended it.
  bool Kill() {
    kill(_pid, SIGKILL);
    int status = 0;
    waitpid(_pid, &status, 0);
    _reaped = true;
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (ReadReport()) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  int ExitCode() const { return _exitCode; }
  // The last generation the writer opened or saved, if it got as far as opening.
  std::optional<int> LastReported() const { return _last; }

 private:
  bool ReadReport() {
    int value = 0;
    if (read(_fd, &value, sizeof value) != sizeof value) return false;
    _last = value;
    return true;
  }

  pid_t _pid = -1;
  int _fd = -1;
  bool _reaped = false;
  int _exitCode = 0;
  std::optional<int> _last;
  Clock::time_point _lastReportAt;
};

// How long the writer takes, measured as the test runs, so that the kills land inside its work
// however slow the machine is today.
class Pace {
 public:
  void Add(double us) { _us = _us < 0 ? us : 0.8 * _us + 0.2 * us; }
  int RandomUs(std::mt19937& rng, double stretch = 1.0) const {
    return std::uniform_int_distribution<int>(0, static_cast<int>(std::max(_us, 0.0) * stretch))(rng);
  }

 private:
  double _us = -1;
};

void ReopenAndCheck(const std::string& path, int round, int lowest, int highest, int& generation) {
  Log::Clear();
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path)) << "round " << round;
  ASSERT_EQ(Log::Count("[Prefs]"), 0u) << "round " << round << ": " << Log::Lines().front().text;
  std::string mismatch;
  generation = ReadGeneration(store, mismatch);
  ASSERT_TRUE(mismatch.empty()) << "round " << round << ", generation " << generation << ", differing: " << mismatch;
  ASSERT_TRUE(generation >= lowest && generation <= highest)
      << "round " << round << ": the file holds generation " << generation << ", the writer had saved " << lowest;
}

}  // namespace

using KillTest = StorageTest;

// Each kill comes while the writer opens the store (one round in five), or after it has opened
// it and saved 0 to 3 generations, at a random moment within one more save.
TEST_F(KillTest, EveryKillLeavesOneWholeGeneration) {
  const std::string path = File("profile.db");
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    WriteGeneration(store, 0);
    ASSERT_TRUE(store.Save());
  }
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> savesBeforeKill(-1, 3);
  Pace opening, saving;
  const auto start = Clock::now();
  int lastGeneration = 0;
  int killedMidWrite = 0;
  for (int round = 0; round < kRounds; ++round) {
    WriterProcess writer(path);
    ASSERT_TRUE(writer.Started()) << "round " << round;
    const int saves = savesBeforeKill(rng);
    if (saves < 0) usleep(static_cast<useconds_t>(opening.RandomUs(rng)));
    double tookUs = 0;
    for (int report = 0; report <= saves; ++report) {
      ASSERT_TRUE(writer.AwaitReport(tookUs)) << "round " << round << ": the writer stopped reporting after "
                                              << report << " reports, exit " << writer.ExitCode();
      (report == 0 ? opening : saving).Add(tookUs);
    }
    if (saves >= 0) usleep(static_cast<useconds_t>(saving.RandomUs(rng)));
    ASSERT_TRUE(writer.Kill()) << "round " << round << ": the writer stopped by itself, exit " << writer.ExitCode();
    if (std::filesystem::exists(path + "-journal")) ++killedMidWrite;

    // What it said was saved is there; the generation it was writing may be there too.
    const int saved = writer.LastReported().value_or(lastGeneration);
    ASSERT_GE(saved, lastGeneration) << "round " << round << ": the writer opened an older generation";
    ASSERT_NO_FATAL_FAILURE(ReopenAndCheck(path, round, saved, saved + 1, lastGeneration));
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  RecordProperty("generations", lastGeneration);
  RecordProperty("killedMidWrite", killedMidWrite);
  std::printf("[ info     ] %d kills in %.1f s, %d generations saved, %d kills left a journal to roll back\n", kRounds,
              seconds, lastGeneration, killedMidWrite);
  // Kills that never caught a write in progress would not have tested the rollback.
  EXPECT_GT(killedMidWrite, 0);
}

// One round in four waits for the writer to have made the file, which measures how long that
// takes; the others kill it at a random moment within that time and a half.
TEST_F(KillTest, AKillWhileTheFileIsMadeLeavesNoFileOrAWholeOne) {
  const std::string path = File("profile.db");
  std::mt19937 rng(7);
  Pace making;
  int withoutFile = 0;
  for (int round = 0; round < kRounds / 2; ++round) {
    std::filesystem::remove(path);
    WriterProcess writer(path);
    ASSERT_TRUE(writer.Started()) << "round " << round;
    double tookUs = 0;
    if (round % 4 == 0) {
      ASSERT_TRUE(writer.AwaitReport(tookUs)) << "round " << round << ": the writer never opened, exit "
                                              << writer.ExitCode();
      making.Add(tookUs);
    } else {
      usleep(static_cast<useconds_t>(making.RandomUs(rng, 1.5)));
    }
    ASSERT_TRUE(writer.Kill()) << "round " << round << ", exit " << writer.ExitCode();
    if (!std::filesystem::exists(path)) ++withoutFile;

    Log::Clear();
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path)) << "round " << round;
    ASSERT_EQ(Log::Count("[Prefs]"), 0u) << "round " << round << ": " << Log::Lines().front().text;
    if (store.Keys().empty()) continue;  // killed before its first save
    std::string mismatch;
    const int generation = ReadGeneration(store, mismatch);
    ASSERT_TRUE(mismatch.empty()) << "round " << round << ", generation " << generation << ", differing: " << mismatch;
  }
  std::printf("[ info     ] %d of %d kills came before the file was in place\n", withoutFile, kRounds / 2);
}
