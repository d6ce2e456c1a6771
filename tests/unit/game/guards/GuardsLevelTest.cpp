// The first level played out by the guards alone: the real game scene at level 1 on a fresh
// install, the start pressed and nothing else done (the ditch tutorial, which would wait for a
// dig, taken out).
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "game/economy/UpgradeManager.h"
#include "game/guards/Guard.h"
#include "game/obstacles/TutorialManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "tests/support/Stepping.h"

namespace {

using testsupport::kFrame;
// Bounds the play loop at 300 * 60 = 18000 frames, so a level that does not finish leaves ended
// false instead of hanging the test.
constexpr int kLongestLevel = 300;  // seconds

struct Outcome {
  bool ended = false;
  bool won = false;
  int kills = 0;
  float coins = 0;
  float money = 0;
  float savedMoney = 0;
  int guards = 0;
  bool everyKillPaidThreeToSeven = true;
  bool coinsOnlyWithKills = true;
};

// Puts the static state back (log, prefs, scene level) and seeds the random numbers before the
// engine exists, so that a second call with the same seed starts from the same point as the first.
Outcome PlayFirstLevel(std::uint32_t seed) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Prefs::DeleteAll();
  VellTemplate::GameManager::sceneLevel.reset();
  engine::Random::Seed(seed);
  auto engine = std::make_unique<engine::Engine>();
  engine::Input::Install(*engine);
  engine->Scenes().Register(kLoadingSceneIndex, "Loading", BuildLoadingScene);
  engine->Scenes().Register(kGameSceneIndex, "Game", [](engine::Scene& s) { BuildGameScene(s); });
  engine->Scenes().LoadSceneNow(kGameSceneIndex);
  for (int i = 0; i < 3; ++i) engine->Frame(kFrame);

  Outcome out;
  auto* level = VellTemplate::LevelManager::instance;
  UpgradeManager* upgrades = UpgradeManager::Instance;
  // Returning here leaves ended false, which the test's first assertion turns into a failure.
  if (!level || !upgrades) return out;
  out.guards = static_cast<int>(level->guards.size());
  // The handler writes to out by reference; the engine is destroyed further down, before out goes
  // out of scope.
  level->endGameEvent.Subscribe([&out](bool victory) {
    out.ended = true;
    out.won = victory;
  });
  // The ditch tutorial pauses the first level until the player digs; no one digs here.
  for (TutorialManager* tutorial : engine->FindComponents<TutorialManager>()) engine::Destroy(tutorial);
  level->StartGame();
  // Baselines taken after the start, so the first frame's differences hold only what that frame
  // changed.
  int kills = level->KilledEnemyAmount();
  float coins = upgrades->EarnedCoin;
  for (int frame = 0; !out.ended && frame < kLongestLevel * 60; ++frame) {
    engine->Frame(kFrame);
    const int newKills = level->KilledEnemyAmount() - kills;
    const float paid = upgrades->EarnedCoin - coins;
    // Several enemies can die in one frame, so the range grows with the kills: two must pay 6 to
    // 14 together.
    if (newKills > 0 && (paid < 3.0f * newKills || paid > 7.0f * newKills)) out.everyKillPaidThreeToSeven = false;
    if (newKills == 0 && paid != 0) out.coinsOnlyWithKills = false;
    kills = level->KilledEnemyAmount();
    coins = upgrades->EarnedCoin;
  }
  out.kills = kills;
  out.coins = coins;
  out.money = upgrades->money;
  // The default of -1 keeps a missing key apart from a saved balance of zero.
  out.savedMoney = engine::Prefs::GetFloat("money", -1);
  // The results are copied out first, since level and upgrades point into this engine.
  engine.reset();
  engine::Input::Reset();
  return out;
}

}  // namespace

TEST(GuardsLevel, TheStartingGuardAloneKillsEnemiesForThreeToSevenCoinsEachAndTheRunRepeats) {
  const Outcome first = PlayFirstLevel(2024);
  ASSERT_TRUE(first.ended) << "the level came to an end";
  EXPECT_EQ(first.guards, 1);
  EXPECT_GT(first.kills, 0);
  EXPECT_TRUE(first.everyKillPaidThreeToSeven);
  EXPECT_TRUE(first.coinsOnlyWithKills);
  EXPECT_GE(first.coins, 3.0f * first.kills);
  EXPECT_LE(first.coins, 7.0f * first.kills);
  EXPECT_EQ(first.money, first.coins) << "a fresh install's coins are the level's";
  EXPECT_EQ(first.savedMoney, first.money);

  // Kills and coins are compared exactly: the same seed and the same frame step must give the same
  // run.
  const Outcome again = PlayFirstLevel(2024);
  EXPECT_EQ(again.won, first.won);
  EXPECT_EQ(again.kills, first.kills);
  EXPECT_EQ(again.coins, first.coins);
}
