/*
 * Drives the upgrade economy through the real start screen and checks it wherever a change shows:
 * the manager's fields, the preferences, labels and buttons, and analytics events. Order matters:
 * FreshInstall() empties the preferences, a test then writes the saved values it wants, and only
 * then builds an EconomyWorld, whose manager reads them while starting up. Clicks change balance
 * and level at once, while labels and bars move over game time, so tests step seconds before
 * reading those. Other tests use a manager without a screen, the static label and slot functions,
 * and the scene builder's table checks.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/unit/game/economy/EconomyWorld.h"

using economytest::EconomyWorld;
using economytest::FreshInstall;

namespace {

// Four guard prices and four regeneration prices: three upgrades of each can be bought.
const char* const kShortTables = R"({
  "economy": {
    "guardsUpgradeCosts": [10, 20, 30, 40], "guardShootingIntervals": [1.5, 1.2, 0.9, 0.6],
    "energyRegenerationUpgradeCosts": [15, 25, 35, 45], "energyRegenerationSpeeds": [2, 3, 4, 5]
  },
  "guards": {"posts": [{"position": [0, 0, 4]}]}
})";

// Reads the leading number only, so it holds for balances below a million: "16.7M" would come back
// as 16.7. A missing label makes std::stod throw.
double ShownMoney(const EconomyWorld& w) { return std::stod(w.Text("moneyText")); }

}  // namespace

TEST(UpgradeManager, FreshInstallShowsNoCoinsFirstLevelsOneGuardAndAnEmptyBar) {
  FreshInstall();
  EconomyWorld w;
  EXPECT_EQ(w.upgrades->money, 0);
  EXPECT_EQ(w.Text("moneyText"), "0");
  // Stored levels count from 0 and labels from 1, so level 0 shows as 1. STUFE comes from the
  // table FreshInstall() loads, which tells a localized word from the raw key LEVEL.
  EXPECT_EQ(w.Text("guardsLevelText"), "STUFE 1");
  EXPECT_EQ(w.Text("energryRegenerationLevelText"), "TEMPO 1");
  EXPECT_EQ(w.Text("guardUpgradeCostText"), "100");
  EXPECT_EQ(w.Text("energyRegenerationUpgradeCostText"), "210");
  EXPECT_EQ(w.upgrades->guards.size(), 5u);
  EXPECT_EQ(w.GuardsInPlay(), 1);
  EXPECT_TRUE(w.upgrades->guards[0]->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(w.BarFill(), 0);
  EXPECT_EQ(w.Text("newSoldierProgressText"), "0%");
  EXPECT_TRUE(w.Shown("takeSoldierButtonPassive"));
  EXPECT_FALSE(w.Shown("takeSoldierButtonActive"));
  EXPECT_FLOAT_EQ(w.upgrades->GuardShootingInterval(), 1.9f);
  EXPECT_FLOAT_EQ(w.upgrades->EnergyRegenerationSpeed(), 2.0f);
}

TEST(UpgradeManager, RosterCycleOffersEachNewGuardAsItsSlotBegins) {
  FreshInstall();
  EconomyWorld w;
  w.upgrades->ChangeMoneyAmount(100000);

  w.upgrades->OnClick_UpgradeSoldiers();  // level 1: slot 1 begins, its guard waits
  w.Seconds(0.7);
  EXPECT_EQ(w.upgrades->guardsLevel, 1);
  EXPECT_TRUE(w.Shown("takeSoldierButtonActive"));
  EXPECT_FALSE(w.Shown("takeSoldierButtonPassive"));
  EXPECT_FLOAT_EQ(w.BarFill(), 1);
  EXPECT_EQ(w.Text("newSoldierProgressText"), "100%");

  // While the guard waits, an upgrade only pulses the button: nothing is spent or saved.
  const float before = w.upgrades->money;
  w.upgrades->OnClick_UpgradeSoldiers();
  w.Seconds(0.2);
  EXPECT_GT(w.ui->takeSoldierButtonActive->GetTransform().LocalScale().x, 1.1f);
  w.Seconds(1.2);
  EXPECT_FLOAT_EQ(w.ui->takeSoldierButtonActive->GetTransform().LocalScale().x, 1) << "three pulses end at rest";
  EXPECT_EQ(w.upgrades->guardsLevel, 1);
  EXPECT_EQ(w.upgrades->money, before);
  EXPECT_EQ(engine::Prefs::GetInt("guardsLevel"), 1);

  w.upgrades->OnClick_TakeNewGuard();
  w.Seconds(0.9);
  EXPECT_EQ(w.GuardsInPlay(), 2);
  EXPECT_EQ(w.upgrades->ActiveGuardAmount(), 2);
  EXPECT_EQ(engine::Prefs::GetInt("_activeGuardAmount"), 2);
  EXPECT_FLOAT_EQ(w.upgrades->guards[1]->GetTransform().LocalScale().x, 1) << "the new guard grew in";
  EXPECT_FALSE(w.Shown("takeSoldierButtonActive"));
  EXPECT_TRUE(w.Shown("takeSoldierButtonPassive"));
  EXPECT_FLOAT_EQ(w.BarFill(), 0);

  struct Step {
    int level;
    const char* shown;
  };
  // Slot 1 begins at level 1 and slot 2 at level 6, so each upgrade fills a fifth: level 2 gives
  // (2 - 1) / (6 - 1) = 20%, level 5 gives 80%.
  for (Step step : {Step{2, "20%"}, Step{3, "40%"}, Step{4, "60%"}, Step{5, "80%"}}) {
    w.upgrades->OnClick_UpgradeSoldiers();
    w.Seconds(0.7);
    EXPECT_EQ(w.upgrades->guardsLevel, step.level);
    EXPECT_EQ(w.Text("newSoldierProgressText"), step.shown) << "level " << step.level;
    EXPECT_FALSE(w.Shown("takeSoldierButtonActive")) << "level " << step.level;
  }
  w.upgrades->OnClick_UpgradeSoldiers();
  w.Seconds(0.7);
  EXPECT_EQ(w.upgrades->guardsLevel, 6);
  EXPECT_TRUE(w.Shown("takeSoldierButtonActive"));
  EXPECT_EQ(w.Text("newSoldierProgressText"), "100%");
  // Reaching slot 2 only offers the third guard; it joins when taken.
  EXPECT_EQ(w.GuardsInPlay(), 2);
}

TEST(UpgradeManager, TheLastGuardTakenHidesBothButtonsForGood) {
  FreshInstall();
  // Level 25 opens slot 4, which allows five guards, while four are saved as active, so exactly
  // one is waiting when the scene loads. Both values must be written before the world is built.
  engine::Prefs::SetInt("guardsLevel", 25);
  engine::Prefs::SetInt("_activeGuardAmount", 4);
  EconomyWorld w;
  EXPECT_TRUE(w.Shown("takeSoldierButtonActive")) << "slot 4 reached with its guard waiting";
  w.upgrades->OnClick_TakeNewGuard();
  w.Frames(2);
  EXPECT_EQ(w.GuardsInPlay(), 5);
  EXPECT_FALSE(w.Shown("takeSoldierButtonActive"));
  EXPECT_FALSE(w.Shown("takeSoldierButtonPassive"));
  w.upgrades->ChangeMoneyAmount(100000);
  w.upgrades->OnClick_UpgradeSoldiers();
  w.Seconds(0.7);
  EXPECT_EQ(w.upgrades->guardsLevel, 26);
  EXPECT_FALSE(w.Shown("takeSoldierButtonActive"));
  EXPECT_FALSE(w.Shown("takeSoldierButtonPassive"));
  // No slot follows the fourth, so the bar stays full instead of starting over at level 26.
  EXPECT_FLOAT_EQ(w.BarFill(), 1);
}

TEST(UpgradeManager, BothUpgradesStopAtTheLastLevelAndShowMaxAfterAReload) {
  struct Track {
    const char* name;
    void (UpgradeManager::*click)();
    int UpgradeManager::*level;
    const char* levelLabel;
    const char* costLabel;
    const char* word;
    const char* key;
    int lastPrice;
  };
  const Track tracks[] = {
      {"guards", &UpgradeManager::OnClick_UpgradeSoldiers, &UpgradeManager::guardsLevel, "guardsLevelText",
       "guardUpgradeCostText", "STUFE", "guardsLevel", 40},
      {"energy", &UpgradeManager::OnClick_UpgradeEnergyRegeneration, &UpgradeManager::energyRegenerationLevel,
       "energryRegenerationLevelText", "energyRegenerationUpgradeCostText", "TEMPO", "energyRegenerationLevel", 45},
  };
  for (const Track& t : tracks) {
    SCOPED_TRACE(t.name);
    FreshInstall();
    // The three prices add up to 10 + 20 + 30 = 60 for guards and 15 + 25 + 35 = 75 for energy, so
    // 500 leaves plenty and the refused fourth click is not for want of coins.
    engine::Prefs::SetFloat("money", 500);
    {
      EconomyWorld w(kShortTables);
      // Level 3 is the last index of the four-entry tables. The short scene lists a single guard
      // post, so no new guard waits and the guard clicks need no OnClick_TakeNewGuard() between
      // them. The parentheses are needed because a call binds tighter than ->*.
      for (int i = 0; i < 3; ++i) (w.upgrades->*t.click)();
      EXPECT_EQ(w.upgrades->*t.level, 3);
      EXPECT_EQ(w.Text(t.levelLabel), "MAX");
      EXPECT_EQ(w.Text(t.costLabel), std::to_string(t.lastPrice));
      const float left = w.upgrades->money;
      (w.upgrades->*t.click)();
      EXPECT_EQ(w.upgrades->*t.level, 3);
      EXPECT_EQ(w.upgrades->money, left);
      EXPECT_EQ(engine::Prefs::GetInt(t.key), 3);
    }
    // The first world is gone by the end of the block above, and FreshInstall() is not called
    // again, so this one starts from the saved level 3. The labels then differ from the live ones:
    // the price reads MAX, and the level reads 3 + 1 = 4 after its word.
    EconomyWorld reloaded(kShortTables);
    EXPECT_EQ(reloaded.Text(t.costLabel), "MAX");
    EXPECT_EQ(reloaded.Text(t.levelLabel), std::string(t.word) + " 4");
  }
}

TEST(UpgradeManager, AnUpgradeSpendsItsPriceSavesItsLevelAndTakesEffect) {
  FreshInstall();
  engine::Prefs::SetFloat("money", 300);
  EconomyWorld w;
  w.upgrades->OnClick_UpgradeSoldiers();
  // The first upgrade leaves a guard waiting, which would block the second one, so it is taken in
  // between.
  w.upgrades->OnClick_TakeNewGuard();
  w.upgrades->OnClick_UpgradeSoldiers();
  w.upgrades->OnClick_UpgradeEnergyRegeneration();
  EXPECT_EQ(w.upgrades->money, 300 - 100 - 150);
  EXPECT_EQ(w.upgrades->guardsLevel, 2);
  EXPECT_EQ(w.upgrades->energyRegenerationLevel, 0) << "210 more was more than the 50 left";
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("money"), 50);
  EXPECT_EQ(engine::Prefs::GetInt("guardsLevel"), 2);
  EXPECT_EQ(w.Text("guardsLevelText"), "STUFE 3");
  EXPECT_EQ(w.Text("guardUpgradeCostText"), "180");
  EXPECT_FLOAT_EQ(w.upgrades->GuardShootingInterval(), 1.44f);
  ASSERT_EQ(w.analytics.size(), 2u);
  EXPECT_EQ(w.analytics[0].name, "SoldierUpgrade");
  EXPECT_EQ(w.analytics[0].parameter, "Level");
  // The value is the game level, which EconomyWorld sets to 4, not the upgrade level. There are
  // two events for three upgrade clicks, as the refused energy upgrade reports nothing.
  EXPECT_EQ(std::get<std::int64_t>(w.analytics[0].value), 4);
  EXPECT_EQ(w.analytics[1].name, "SoldierUpgrade");
}

TEST(UpgradeManager, ShortOfCoinsNothingIsSpentAndTheUpgradePopupOffersThePrice) {
  FreshInstall();
  engine::Prefs::SetFloat("money", 99);
  EconomyWorld w;
  w.upgrades->OnClick_UpgradeSoldiers();
  w.Seconds(0.6);
  EXPECT_EQ(w.upgrades->guardsLevel, 0);
  EXPECT_EQ(w.upgrades->money, 99);
  EXPECT_FALSE(engine::Prefs::HasKey("guardsLevel"));
  EXPECT_TRUE(w.Shown("upgradePopupPanel"));
  EXPECT_EQ(w.ui->popupFreeCoinText->text, "100");
  EXPECT_TRUE(w.analytics.empty());
}

TEST(UpgradeManager, ASpendLargerThanTheBalanceLeavesNothingAndTheLabelCountsDown) {
  FreshInstall();
  engine::Prefs::SetFloat("money", 120);
  EconomyWorld w;
  EXPECT_EQ(w.Text("moneyText"), "120");
  w.upgrades->ChangeMoneyAmount(-500);
  EXPECT_EQ(w.upgrades->money, 0);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("money", -1), 0);
  // Balance and saved value drop at once; the label takes 0.5 s, so at 0.25 s it is between the
  // two ends and by 0.51 s it shows 0.
  w.Seconds(0.25);
  EXPECT_GT(ShownMoney(w), 0);
  EXPECT_LT(ShownMoney(w), 120);
  w.Seconds(0.26);
  EXPECT_EQ(w.Text("moneyText"), "0");
}

TEST(UpgradeManager, ASecondChangeCountsOnFromWhatTheLabelShows) {
  FreshInstall();
  EconomyWorld w;
  w.upgrades->ChangeMoneyAmount(100);
  w.Seconds(0.2);
  const double shown = ShownMoney(w);
  ASSERT_GT(shown, 30);
  ASSERT_LT(shown, 90);
  w.upgrades->ChangeMoneyAmount(100);
  w.Frames(1);
  EXPECT_GE(ShownMoney(w), shown);
  // If 40 is shown, the next frame must stay below 60; starting from the first target would jump
  // to 100.
  EXPECT_LT(ShownMoney(w), shown + 20) << "the count goes on from the shown value, not from the first target";
  w.Seconds(0.5);
  EXPECT_EQ(w.Text("moneyText"), "200");
  EXPECT_FLOAT_EQ(w.upgrades->FakeMoney(), 200);
}

TEST(UpgradeManager, ADamagedStoredBalanceReadsAsNoCoins) {
  for (float damaged : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(damaged);
    FreshInstall();
    engine::Prefs::SetFloat("money", damaged);
    EconomyWorld w;
    EXPECT_EQ(w.upgrades->money, 0);
    EXPECT_EQ(w.Text("moneyText"), "0");
    EXPECT_EQ(engine::Log::Count("not a number of coins; it reads as 0"), 1u);
    // Adding to NaN or an infinity would leave it as it was, so a right sum of 5 shows the bad
    // value was replaced in the balance and not just on the label.
    w.upgrades->ChangeMoneyAmount(5);
    EXPECT_EQ(w.upgrades->money, 5);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("money"), 5);
  }
}

// A balance of 3.4e38 ran the coin label up the screen and could never be counted by whole coins.
TEST(UpgradeManager, AHugeStoredBalanceIsCappedReportedOnceAndShownShort) {
  FreshInstall();
  engine::Prefs::SetFloat("money", 3.4e38f);
  EconomyWorld w;
  // The cap is 16777216, 2 to the power 24, up to which a float holds every whole number; one more
  // coin added there would be lost to rounding. The label cuts rather than rounds, so 16.777
  // million shows as 16.7M.
  EXPECT_EQ(w.upgrades->money, UpgradeManager::kMostMoney);
  EXPECT_EQ(w.Text("moneyText"), "16.7M");
  EXPECT_EQ(engine::Log::Count("the saved \"money\" 3.4e+38 is more coins than the game counts; it reads as 16777216"),
            1u);
  w.upgrades->ChangeMoneyAmount(1000);
  EXPECT_EQ(w.upgrades->money, UpgradeManager::kMostMoney) << "the cap holds for earned coins too";
}

TEST(UpgradeManager, LargeBalancesAreShownInMillionsBillionsAndTrillions) {
  struct Case {
    float amount;
    const char* label;
  };
  // Amounts below a million are written in full. From there on one decimal is kept by cutting, so
  // 1999999 is 1.9M and not 2M, a zero decimal is dropped, and a negative amount reads as 0.
  for (Case c : {Case{0, "0"}, Case{999999, "999999"}, Case{1e6f, "1M"}, Case{1234567, "1.2M"}, Case{1999999, "1.9M"},
                 Case{3.4e9f, "3.4B"}, Case{2.5e12f, "2.5T"}, Case{-5, "0"}})
    EXPECT_EQ(UpgradeManager::MoneyLabel(c.amount), c.label) << c.amount;
}

TEST(UpgradeManager, SavedLevelsOutsideTheTablesAreBroughtBackWithinThem) {
  struct Case {
    const char* key;
    int saved;
    int UpgradeManager::*level;
    int expected;
  };
  for (Case c : {Case{"guardsLevel", 99, &UpgradeManager::guardsLevel, 30},
                 Case{"guardsLevel", -3, &UpgradeManager::guardsLevel, 0},
                 Case{"energyRegenerationLevel", 12, &UpgradeManager::energyRegenerationLevel, 9}}) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
    FreshInstall();
    engine::Prefs::SetInt(c.key, c.saved);
    EconomyWorld w;
    EXPECT_EQ(w.upgrades->*c.level, c.expected);
    EXPECT_EQ(engine::Log::Count("it reads as"), 1u);
  }
  for (int saved : {0, -1, 9}) {
    SCOPED_TRACE(saved);
    FreshInstall();
    engine::Prefs::SetInt("_activeGuardAmount", saved);
    EconomyWorld w;
    // The count stays between 1 and the five guards that exist: 0 and -1 become 1, 9 becomes 5.
    EXPECT_EQ(w.upgrades->ActiveGuardAmount(), saved < 1 ? 1 : 5);
    EXPECT_EQ(w.GuardsInPlay(), w.upgrades->ActiveGuardAmount());
  }
}

TEST(UpgradeManager, TheGKeyAddsAThousandCoins) {
  FreshInstall();
  EconomyWorld w;
  engine::Input::QueueKey(engine::Key::G, true);
  w.Frames(1);
  engine::Input::QueueKey(engine::Key::G, false);
  w.Frames(1);
  EXPECT_EQ(w.upgrades->money, 1000);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("money"), 1000);
}

TEST(UpgradeManager, ABareManagerWithoutHudOrTablesKeepsWorking) {
  FreshInstall();
  engine::Log::SetEcho(false);
  engine::Engine engine;
  UpgradeManager* bare = nullptr;
  engine.Scenes().Register(0, "Bare", [&](engine::Scene& s) { bare = s.CreateObject("m")->AddComponent<UpgradeManager>(); });
  engine.Scenes().LoadSceneNow(0);
  engine.Frame(economytest::kFrame);
  bare->ChangeMoneyAmount(7);
  bare->OnClick_UpgradeSoldiers();
  bare->OnClick_UpgradeEnergyRegeneration();
  bare->OnClick_TakeNewGuard();
  engine.Frame(economytest::kFrame);
  // With no tables there are no prices to pay, so none of the three clicks may touch the 7 coins,
  // and the getters answer with their fallback constants.
  EXPECT_EQ(bare->money, 7);
  EXPECT_FLOAT_EQ(bare->GuardShootingInterval(), UpgradeManager::kFallbackShootingInterval);
  EXPECT_FLOAT_EQ(bare->EnergyRegenerationSpeed(), UpgradeManager::kFallbackRegenerationSpeed);
  bare->GuardShootingInterval();
  EXPECT_EQ(engine::Log::Count("guardShootingIntervals is empty"), 1u) << "said once";
}

TEST(UpgradeManager, SlotsFollowTheFixedThresholds) {
  struct Case {
    int level, slot;
  };
  // A new slot begins at levels 1, 6, 13 and 25, and the cases sit on both sides of each border.
  // Levels below 1 give slot 0, and the last slot has no upper end.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{12, 2}, Case{13, 3}, Case{24, 3},
                 Case{25, 4}, Case{90, 4}})
    EXPECT_EQ(UpgradeManager::SlotOfGuardLevel(c.level), c.slot) << c.level;
}

TEST(GuardsBuilder, BrokenEconomyTablesAreReportedAndMadeUsable) {
  FreshInstall();
  EconomyWorld w(R"({"economy": {
    "guardsUpgradeCosts": [10, -5, 30], "guardShootingIntervals": [1.2, 0],
    "guardActivateLevels": [0, 2, 6, 13, 25],
    "energyRegenerationSpeeds": "fast"
  }})");
  EXPECT_EQ(w.upgrades->guardsUpgradeCosts, (std::vector<int>{10, 0, 30}));
  // The 0 is raised to the smallest interval, 0.05, and the list is brought to three entries to
  // match the three prices, with the added one also 0.05. An index valid for the prices is then
  // valid here too.
  EXPECT_EQ(w.upgrades->guardShootingIntervals, (std::vector<float>{1.2f, 0.05f, 0.05f}));
  EXPECT_EQ(w.upgrades->energyRegenerationSpeeds.size(), w.upgrades->energyRegenerationUpgradeCosts.size());
  EXPECT_EQ(engine::Log::Count("economy.json: /economy/guardsUpgradeCosts: a price of -5 is below 0"), 1u);
  EXPECT_EQ(engine::Log::Count("economy.json: /economy/guardShootingIntervals: has 2 entries but needs 3"), 1u);
  EXPECT_EQ(engine::Log::Count("economy.json: /economy/guardShootingIntervals: an interval of 0 is below 0.05"), 1u);
  EXPECT_EQ(engine::Log::Count("economy.json: /economy/guardActivateLevels: entry 1 is 2"), 1u);
  EXPECT_EQ(engine::Log::Count("economy.json: /economy/energyRegenerationSpeeds: expected a list of numbers"), 1u);
}

// In play the in-play panel counts earned coins up (0.3 s) and pulses the coin panel; a spend,
// or coins earned on the start screen, count at the money label's own pace (0.5 s).
TEST(UpgradeManager, CoinsEarnedInPlayCountUpOnTheInPlayPanelWithAPulse) {
  FreshInstall();
  // Earning 50,000 gives 16,750,000, still under the cap of 16,777,216. Both balances read 16.7M,
  // so the label alone cannot show that the count has ended; the check of inGameCurrency does.
  engine::Prefs::SetFloat("money", 16'700'000);
  EconomyWorld w;
  w.ui->gamePanel->GetSceneObject().SetActive(true);
  engine::Transform& coinPanel = w.ui->coinPanel->GetTransform();
  w.upgrades->ChangeMoneyAmount(50'000);
  w.Seconds(0.15);
  EXPECT_GT(coinPanel.LocalScale().x, 1.1f) << "the coin panel swells";
  w.Seconds(0.17);
  EXPECT_EQ(w.Text("moneyText"), "16.7M") << "counted in the money label's words";
  EXPECT_FLOAT_EQ(coinPanel.LocalScale().x, 1);
  EXPECT_EQ(w.ui->gamePanel->inGameCurrency, 16'750'000);

  w.upgrades->ChangeMoneyAmount(-16'749'900);
  w.Seconds(0.3);
  EXPECT_NE(w.Text("moneyText"), "100") << "a spend counts for 0.5 s";
  w.Seconds(0.21);
  EXPECT_EQ(w.Text("moneyText"), "100");

  w.upgrades->ChangeMoneyAmount(20);
  w.Seconds(0.05);
  // If the first count were left running, the label could end on 120.
  w.upgrades->ChangeMoneyAmount(-20);  // a spend while the count runs takes over from it
  w.Seconds(0.6);
  EXPECT_EQ(w.Text("moneyText"), "100");

  w.ui->gamePanel->GetSceneObject().SetActive(false);
  w.upgrades->ChangeMoneyAmount(100);
  // 0.32 s is past the 0.3 s of the in-play count, so a label still below 100 + 100 = 200 must be
  // counting at the slower pace.
  w.Seconds(0.32);
  EXPECT_LT(ShownMoney(w), 200) << "off the in-play panel, the label's own 0.5 s";
  EXPECT_FLOAT_EQ(coinPanel.LocalScale().x, 1);
}
