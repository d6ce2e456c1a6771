// A writer process saves generation after generation and is killed at random moments; every
// reopen must find one whole generation, never a mix of two and never a file it cannot read.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "StorageTestSupport.h"
#include "engine/storage/PreferenceStore.h"

using engine::Log;
using engine::PreferenceStore;
using storagetest::StorageTest;

namespace {

constexpr int kIntKeys = 6;
constexpr int kFloatKeys = 6;
constexpr int kRounds = 200;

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

[[noreturn]] void RunWriter(const std::string& path) {
  Log::SetEcho(false);
  PreferenceStore store;
  if (!store.Open(path)) _exit(3);
  int generation = store.GetInt(IntKey(0), 0);
  for (;;) {
    WriteGeneration(store, ++generation);
    if (!store.Save()) _exit(4);
  }
}

// Starts a writer, kills it after `delayUs` and reaps it; false if it ended by itself.
bool KillWriterAfter(const std::string& path, int delayUs, int& exitCode) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) RunWriter(path);
  usleep(static_cast<useconds_t>(delayUs));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

using KillTest = StorageTest;

TEST_F(KillTest, EveryKillLeavesOneWholeGeneration) {
  const std::string path = File("profile.db");
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    WriteGeneration(store, 0);
    ASSERT_TRUE(store.Save());
  }
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayUs(0, 8000);
  const auto start = std::chrono::steady_clock::now();
  int lastGeneration = 0;
  int killedMidWrite = 0;
  for (int round = 0; round < kRounds; ++round) {
    int exitCode = 0;
    ASSERT_TRUE(KillWriterAfter(path, delayUs(rng), exitCode)) << "round " << round << ": the writer stopped by itself, exit " << exitCode;
    if (std::filesystem::exists(path + "-journal")) ++killedMidWrite;

    Log::Clear();
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path)) << "round " << round;
    ASSERT_EQ(Log::Count("[Prefs]"), 0u) << "round " << round << ": " << Log::Lines().front().text;
    std::string mismatch;
    const int generation = ReadGeneration(store, mismatch);
    ASSERT_TRUE(mismatch.empty()) << "round " << round << ", generation " << generation << ", differing: " << mismatch;
    ASSERT_GE(generation, lastGeneration) << "round " << round;
    lastGeneration = generation;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("generations", lastGeneration);
  RecordProperty("killedMidWrite", killedMidWrite);
  std::printf("[ info     ] %d kills in %.1f s, %d generations saved, %d kills left a journal to roll back\n", kRounds,
              seconds, lastGeneration, killedMidWrite);
  // Without both of these the test would not have exercised what it claims to.
  EXPECT_GT(lastGeneration, 10);
  EXPECT_GT(killedMidWrite, 0);
}

TEST_F(KillTest, AKillWhileTheFileIsMadeLeavesNoFileOrAWholeOne) {
  const std::string path = File("profile.db");
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  int withoutFile = 0;
  for (int round = 0; round < kRounds / 2; ++round) {
    std::filesystem::remove(path);
    int exitCode = 0;
    ASSERT_TRUE(KillWriterAfter(path, delayUs(rng), exitCode)) << "round " << round << ", exit " << exitCode;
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
