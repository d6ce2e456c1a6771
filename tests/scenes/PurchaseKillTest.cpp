// The game is killed at random moments while the player buys upgrades and takes guards, as a
// phone's system may end a hidden app: every purchase whose click was answered must be on disk
// afterwards (coins, upgrade levels and guards together), never a purchase without its price.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "game/economy/UpgradeManager.h"
#include "game/state/LevelManager.h"
#include "tests/scenes/GameHarness.h"
#include "tests/support/SavedOnDisk.h"

namespace {

constexpr int kRounds = 200;
constexpr float kStartMoney = 100000;

// What the player holds after an answered click.
struct Holding {
  float money = 0;
  int guardsLevel = 0;
  int energyLevel = 0;
  int guards = 0;
  int Purchases() const { return guardsLevel + energyLevel + guards; }
};

Holding Held(const UpgradeManager& upgrades) {
  return {upgrades.money, upgrades.guardsLevel, upgrades.energyRegenerationLevel, upgrades.ActiveGuardAmount()};
}

void Send(int fd, const Holding& holding) {
  if (::write(fd, &holding, sizeof holding) != static_cast<ssize_t>(sizeof holding)) _exit(5);
}

// The killed child: opens the save, starts from a known purse, then buys until everything is bought.
[[noreturn]] void BuyUntilKilled(scenetest::Game& game, UpgradeManager& upgrades, const std::string& path, int fd) {
  if (!engine::Prefs::Open(path)) _exit(3);
  engine::Prefs::SetFloat("money", kStartMoney);
  engine::Prefs::SetInt("guardsLevel", 0);
  engine::Prefs::SetInt("energyRegenerationLevel", 0);
  engine::Prefs::SetInt("_activeGuardAmount", 1);
  if (!engine::Prefs::Save()) _exit(4);
  upgrades.LoadResources();
  Send(fd, Held(upgrades));
  for (int click = 0;; ++click) {
    const int before = Held(upgrades).Purchases();
    if (game.Shown("takeSoldierButtonActive")) upgrades.OnClick_TakeNewGuard();
    else if (click % 2 == 0) upgrades.OnClick_UpgradeSoldiers();
    else upgrades.OnClick_UpgradeEnergyRegeneration();
    game.Frames();
    if (Held(upgrades).Purchases() != before) Send(fd, Held(upgrades));
    if (click > 200) _exit(0);  // everything bought
  }
}

}  // namespace

TEST(PurchaseKill, EveryAnsweredPurchaseIsOnDiskAfterAKill) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gm-purchase-kill-" + std::to_string(::getpid()) + ".db")).string();
  std::filesystem::remove(path);
  scenetest::Game game;
  game.Frames(2);
  UpgradeManager* upgrades = game.Find<UpgradeManager>();
  ASSERT_NE(upgrades, nullptr);

  std::mt19937 rng(20261225);
  std::uniform_int_distribution<int> delayUs(0, 60000);
  int killedMidway = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ends[0]);
      BuyUntilKilled(game, *upgrades, path, ends[1]);
    }
    ::close(ends[1]);
    std::vector<Holding> answered;
    Holding holding;
    if (::read(ends[0], &holding, sizeof holding) == static_cast<ssize_t>(sizeof holding)) answered.push_back(holding);
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(ends[0], &holding, sizeof holding) == static_cast<ssize_t>(sizeof holding)) answered.push_back(holding);
    ::close(ends[0]);
    ASSERT_FALSE(answered.empty()) << "the child did not start; exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (WIFSIGNALED(status) && answered.size() > 1) ++killedMidway;

    testsupport::SavedOnDisk disk(path);
    ASSERT_TRUE(disk.IsOpen());
    const Holding last = answered.back();
    const Holding saved{disk.Float("money").value_or(-1), static_cast<int>(disk.Int("guardsLevel").value_or(-1)),
                        static_cast<int>(disk.Int("energyRegenerationLevel").value_or(-1)),
                        static_cast<int>(disk.Int("_activeGuardAmount").value_or(-1))};
    // On disk: the last answered purchase, or the one after it if the kill came after its commit.
    ASSERT_TRUE(saved.Purchases() == last.Purchases() || saved.Purchases() == last.Purchases() + 1)
        << "answered " << last.Purchases() << " purchases, " << saved.Purchases() << " on disk";
    if (saved.Purchases() == last.Purchases()) ASSERT_EQ(saved.money, last.money);
    else ASSERT_LE(saved.money, last.money) << "coins on disk that were spent";  // a new guard is free
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("[ info     ] %d kills in %.1f s, %d of them between two purchases\n", kRounds, seconds, killedMidway);
  EXPECT_GT(killedMidway, kRounds / 4) << "the kills must land among the purchases to test anything";
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".lock");
}

// Kill coins are not committed one by one; the level's end commits them, lost or won.
TEST(PurchaseKill, TheLevelsEndCommitsItsKillCoins) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gm-level-end-" + std::to_string(::getpid()) + ".db")).string();
  std::filesystem::remove(path);
  ASSERT_TRUE(engine::Prefs::Open(path));
  {
    scenetest::Game game;
    game.Frames(2);
    UpgradeManager* upgrades = game.Find<UpgradeManager>();
    ASSERT_NE(upgrades, nullptr);
    upgrades->PayKill(7);
    upgrades->PayKill(5);
    EXPECT_FALSE(testsupport::SavedOnDisk(path).Float("money")) << "not one commit per kill";
    ASSERT_NE(VellTemplate::LevelManager::instance, nullptr);
    VellTemplate::LevelManager::instance->Fail();
    EXPECT_EQ(testsupport::SavedOnDisk(path).Float("money"), 12.0f);
  }
  engine::Prefs::Close();
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".lock");
}
