/*
 * Plays levels in a LevelWorld and checks what the level data, the screens, the analytics and the
 * saved level show at set moments. A test builds a world for one level number, runs a frame or two
 * so that the scene starts, then wins, fails or kills a chosen number of enemies, and moves time
 * on with Frames or Seconds. A win passes through two waits: the end event comes after 2 s, the
 * raised level 1.5 s later. A loss is announced at once and leaves the level number alone.
 */
#include <optional>
#include <set>

#include "tests/support/LevelWorld.h"

namespace {

using leveltest::LevelWorld;

TEST(LevelFlow, PreparesTheLevelWhenTheSceneStarts) {
  LevelWorld world(10);
  world.Frames(2);
  // Each level after the first adds 8 kills to the 50 of level 1: 50 + 9 x 8 = 122. The speed
  // checked below is 4 + 10 x 0.05 = 4.5.
  EXPECT_EQ(world.Data().requiredEnemyAmount, 122);
  EXPECT_EQ(world.Data().remainingEnemyAmount, 122);
  EXPECT_EQ(world.Text("levelProgressText"), "122/122");
  EXPECT_FLOAT_EQ(world.Fill("levelProgressBar"), 1);
  EXPECT_FLOAT_EQ(VellTemplate::GameManager::instance->enemyNavmeshAgentSpeed, 4.5f);
  EXPECT_EQ(world.LevelEvents(Analytics::kLevelStartEvent), std::vector<std::string>{"10"});
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  // Level 10 is played by spawner (10 - 1) mod n alone.
  const auto& spawners = world.Data().enemySpawners;
  // Also keeps the remainder below from dividing by zero. With four spawners, 9 % 4 would pick
  // index 1.
  ASSERT_FALSE(spawners.empty());
  const std::size_t chosen = 9 % spawners.size();
  EXPECT_TRUE(world.Data().enemySpawner == spawners[chosen]);
  for (std::size_t i = 0; i < spawners.size(); ++i)
    EXPECT_EQ(spawners[i]->GetSceneObject().ActiveSelf(), i == chosen) << "spawner " << i;
  // The start screen is up, the other panels are down.
  EXPECT_TRUE(world.Shown("mainPanel"));
  EXPECT_FALSE(world.Shown("gamePanel"));
  EXPECT_FALSE(world.Shown("endPanel"));
  EXPECT_EQ(world.Text("MainPanel.levelText"), "LEVEL 10");
}

TEST(LevelFlow, CreativeModeNeedsTheCreativeCountAtTheClampedSpeed) {
  LevelWorld world(1);
  world.Level().isCreativeActive = true;  // before the first frame, as a designer would set it
  world.Frames(2);
  EXPECT_EQ(world.Data().requiredEnemyAmount, 200);
  EXPECT_FLOAT_EQ(VellTemplate::GameManager::instance->enemyNavmeshAgentSpeed, 5);
}

TEST(LevelFlow, PowerUpButtonsUnlockByLevel) {
  // The levels lie on both sides of the two thresholds: 4 and 5 for the aircraft, 9 and 10 for the
  // missile launcher.
  const struct {
    int level;
    bool aircraft;
    bool missile;
  } cases[] = {{4, false, false}, {5, true, false}, {9, true, false}, {10, true, true}};
  for (const auto& c : cases) {
    LevelWorld world(c.level);
    world.Frames(1);
    SCOPED_TRACE(c.level);
    EXPECT_EQ(world.On("aircraftUnlocked"), c.aircraft);
    EXPECT_EQ(world.On("aircraftLocked"), !c.aircraft);
    EXPECT_EQ(world.On("missileLauncherUnlocked"), c.missile);
    EXPECT_EQ(world.On("missileLauncherLocked"), !c.missile);
  }
}

TEST(LevelFlow, StartSwitchesToTheInPlayPanel) {
  LevelWorld world(1);
  world.Frames(1);
  int starts = 0;
  world.Level().startEvent.Subscribe([&starts] { ++starts; });
  world.Level().StartGame();
  world.Level().StartGame();  // a second tap while the start screen fades out
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(world.Shown("gamePanel"));
  world.Seconds(0.6);
  EXPECT_FALSE(world.Shown("mainPanel"));
  EXPECT_TRUE(world.Level().musicAudioSource->IsPlaying());
}

// Records when the level ended and how.
struct EndWatch {
  // Empty until the event arrives, so a test can tell a level still running from a lost one, which
  // holds false.
  std::optional<bool> victory;
  double at = -1;
  int calls = 0;
  explicit EndWatch(LevelWorld& world) {
    // The handler keeps this object's address, so a watch must stay where it was built; a copy
    // would not receive the event.
    world.Level().endGameEvent.Subscribe([this](bool v) {
      victory = v;
      at = engine::Time::GameTime();
      ++calls;
    });
  }
};

TEST(LevelFlow, SuccessWaitsTwoSecondsThenShowsTheEndScreenAndRaisesTheLevelAfterAnotherOneAndAHalf) {
  LevelWorld world(1);
  world.Frames(1);
  EndWatch end(world);
  world.Win();
  const double won = engine::Time::GameTime();
  world.Seconds(1.9);
  EXPECT_FALSE(end.victory.has_value());
  EXPECT_TRUE(world.Shown("coinPanel"));

  world.Seconds(0.2);
  ASSERT_EQ(end.victory, std::optional<bool>(true));
  // Game time moves in whole frames, so the 2 s wait may end a little off; two frames are allowed.
  EXPECT_NEAR(end.at - won, 2.0, 2 * leveltest::kFrame);
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::Success), 1u);
  EXPECT_EQ(world.Text("earnedCoinText"), "0");
  EXPECT_FALSE(world.Shown("settingsButton"));
  EXPECT_FALSE(world.Shown("coinPanel"));
  EXPECT_FALSE(world.On("UIManager.levelText"));
  EXPECT_TRUE(world.Shown("successAudioSource"));
  EXPECT_TRUE(world.Shown("EndPanel.success"));
  EXPECT_FALSE(world.Shown("EndPanel.fail"));
  EXPECT_FALSE(world.Shown("successContinueButton"));
  EXPECT_TRUE(world.Shown("doubleCoinAdsButton"));
  EXPECT_FALSE(world.Shown("doubleCoinNoThanksButton"));
  EXPECT_EQ(engine::Prefs::GetInt("level"), 1);

  // Brings the clock to about 3.5 s after the win with the level not yet raised; the 0.2 s that
  // follow go past the end of the second wait.
  world.Seconds(1.4);
  EXPECT_FALSE(world.Shown("doubleCoinNoThanksButton"));
  EXPECT_EQ(VellTemplate::GameManager::instance->level, 1);
  world.Seconds(0.2);
  EXPECT_TRUE(world.Shown("doubleCoinNoThanksButton"));
  EXPECT_EQ(VellTemplate::GameManager::instance->level, 2);
  EXPECT_EQ(engine::Prefs::GetInt("level"), 2);
  EXPECT_EQ(world.LevelEvents(Analytics::kLevelUpEvent), std::vector<std::string>{"2"});
  world.Seconds(5);
  EXPECT_EQ(end.calls, 1);
  EXPECT_EQ(engine::Prefs::GetInt("level"), 2);
}

TEST(LevelFlow, AKillBeyondTheRequirementShowsNothingLeft) {
  LevelWorld world(1);
  world.Frames(1);
  world.Level().StartGame();
  world.Kill(49);
  EXPECT_EQ(world.Text("levelProgressText"), "1/50");
  EXPECT_FLOAT_EQ(world.Fill("levelProgressBar"), 1.0f / 50);
  // 49 + 2 = 51 kills against 50 needed: the text stops at 0, the bar may drop below zero, and the
  // kill count keeps the full 51.
  world.Kill(2);
  EXPECT_EQ(world.Text("levelProgressText"), "0/50");
  EXPECT_LE(world.Fill("levelProgressBar"), 0);
  EXPECT_EQ(world.Level().KilledEnemyAmount(), 51);
}

TEST(LevelFlow, TheBaseFallingDuringTheSuccessWaitIsIgnored) {
  LevelWorld world(3);
  world.Frames(1);
  EndWatch end(world);
  world.Win();
  world.Seconds(1);
  // Comes 1 s into the 2 s success wait, when the win is settled but not yet announced.
  world.Level().Fail();
  EXPECT_FALSE(end.victory.has_value());
  EXPECT_TRUE(world.LevelEvents(Analytics::kLevelEndEvent).empty());
  // At 4 s after the win both waits are over, so level 3 has become 4 in the store.
  world.Seconds(3);
  EXPECT_EQ(end.victory, std::optional<bool>(true));
  EXPECT_EQ(end.calls, 1);
  EXPECT_FALSE(world.Shown("failAudioSource"));
  EXPECT_EQ(engine::Prefs::GetInt("level"), 4);
}

TEST(LevelFlow, FailEndsTheLevelAtOnceAndKeepsItsNumber) {
  LevelWorld world(4);
  world.Frames(1);
  EndWatch end(world);
  world.Level().StartGame();
  world.Kill(10);
  world.Level().Fail();
  ASSERT_EQ(end.victory, std::optional<bool>(false));
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::Error), 1u);
  EXPECT_FALSE(world.On("settingsButton"));
  EXPECT_FALSE(world.On("coinPanel"));
  EXPECT_FALSE(world.On("UIManager.levelText"));
  EXPECT_TRUE(world.Shown("failAudioSource"));
  world.Frames(1);
  EXPECT_TRUE(world.Shown("EndPanel.fail"));
  EXPECT_FALSE(world.Shown("EndPanel.success"));
  // Kills after the loss are counted and shown, but win nothing.
  world.Kill(100);
  // Longer than the 3.5 s a win needs to raise the level, so a win triggered by these kills would
  // show. 110 kills against the 74 of level 4 leave 0.
  world.Seconds(4);
  EXPECT_EQ(end.calls, 1);
  EXPECT_EQ(world.Text("levelProgressText"), "0/74");
  EXPECT_EQ(engine::Prefs::GetInt("level"), 4);
  EXPECT_EQ(world.LevelEvents(Analytics::kLevelEndEvent), std::vector<std::string>{"4"});
  EXPECT_TRUE(world.LevelEvents(Analytics::kLevelUpEvent).empty());
}

TEST(LevelFlow, FailIsIgnoredWhileTheLevelManagerIsDisabled) {
  LevelWorld world(2);
  world.Frames(1);
  EndWatch end(world);
  world.Level().SetEnabled(false);
  world.Level().Fail();
  EXPECT_FALSE(end.victory.has_value());
  // The same call now ends the level, so it was the disabled state that blocked the first one.
  world.Level().SetEnabled(true);
  world.Level().Fail();
  EXPECT_EQ(end.victory, std::optional<bool>(false));
}

TEST(LevelFlow, TheLevelUpAndLevelEndEventsCarryTheirLevelNumbers) {
  {
    // The inner scope ends this world before the next is built, since both would use the one
    // static GameManager::instance. The level-up event carries the new number, 5; the level-end
    // event further down carries the lost level's own, 4.
    LevelWorld won(4);
    won.Frames(1);
    won.Win();
    won.Seconds(4);
    EXPECT_EQ(won.LevelEvents(Analytics::kLevelUpEvent), std::vector<std::string>{"5"});
    EXPECT_TRUE(won.LevelEvents(Analytics::kLevelEndEvent).empty());
  }
  LevelWorld lost(4);
  lost.Frames(1);
  lost.Level().StartGame();
  lost.Level().Fail();
  EXPECT_EQ(lost.LevelEvents(Analytics::kLevelEndEvent), std::vector<std::string>{"4"});
  EXPECT_TRUE(lost.LevelEvents(Analytics::kLevelUpEvent).empty());
}

// A won level's popups open once the win screen (2 s after the winning kill) has shown its reward.
constexpr double kPopupsOpen = 2 + VellTemplate::UIManager::kRewardShowSeconds + 0.1;

TEST(LevelFlow, RateUsOpensAfterLevelsThatLeaveEightUnlessRatedBefore) {
  // 8 and 23 leave 8 when divided by 15 (23 = 15 + 8), while 9 does not. A player who has rated is
  // not asked again, even after level 8.
  const struct {
    int level;
    bool ratedBefore;
    bool opens;
  } cases[] = {{8, false, true}, {8, true, false}, {9, false, false}, {23, false, true}};
  for (const auto& c : cases) {
    LevelWorld world(c.level, c.ratedBefore);
    world.Frames(1);
    world.Win();
    world.Seconds(kPopupsOpen);
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.ratedBefore ? ", rated before" : ""));
    EXPECT_EQ(world.Shown("rateUsPopup"), c.opens);
    if (c.opens) {
      EXPECT_EQ(world.Ui().ChosenRateStar(), 0);
      EXPECT_TRUE(world.Shown("starsParent"));
      EXPECT_FALSE(world.Shown("thanksForRatingText"));
    }
  }
}

TEST(LevelFlow, WinningAnUnlockLevelShowsItsScreen) {
  const std::set<std::string> cards{"Ditch", "SandBag", "RazorWire", "Freeze"};
  const struct {
    int level;
    const char* enemy;             // its English name; nullptr: no new-enemy screen
    std::set<std::string> hidden;  // cards of obstacles that do not stop it
    // Number of the one showcase object that must be shown; -1 just fills the rows without an
    // enemy, where it is not read.
    int showcase;
    const char* powerUp;  // nullptr: no new-power-up screen
  } cases[] = {
      {3, "ZOMBIE", {"RazorWire"}, 0, nullptr},
      {4, nullptr, {}, -1, nullptr},
      {5, nullptr, {}, -1, "unlockedAircraft"},
      {6, "SOLDIER", {"SandBag"}, 1, nullptr},
      {10, nullptr, {}, -1, "unlockedMissileLauncher"},
      {12, "ROBOT", {"Freeze"}, 2, nullptr},
      {18, "DARK LORD", {"SandBag", "RazorWire", "Ditch"}, 3, nullptr},
  };
  for (const auto& c : cases) {
    LevelWorld world(c.level);
    world.Frames(1);
    world.Win();
    world.Seconds(kPopupsOpen);
    SCOPED_TRACE(c.level);
    EXPECT_EQ(world.Shown("unlockedEnemyPanel"), c.enemy != nullptr);
    EXPECT_EQ(world.Shown("unlockedEnemyCamera"), c.enemy != nullptr);
    if (c.enemy) {
      EXPECT_EQ(world.Text("unlockedEnemyName"), c.enemy);
      // Goes through all four cards, so the ones that must stay are checked as well: at level 18
      // three are hidden and only Freeze is shown.
      for (const std::string& card : cards)
        EXPECT_EQ(world.Shown("affectedObstacleCards." + card), c.hidden.count(card) == 0) << card;
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(world.Shown("unlockedEnemyCamera.showcase" + std::to_string(i)), i == c.showcase) << "showcase " << i;
      // Brought to the front and popping in from nothing.
      engine::Transform& panel = world.Object("unlockedEnemyPanel").transform;
      EXPECT_EQ(panel.SiblingIndex(), panel.Parent()->ChildCount() - 1);
      world.Seconds(0.6);
      EXPECT_NEAR(panel.LocalScale().x, 1, 1e-4);
    }
    EXPECT_EQ(world.Shown("powerUpUnlockedPanel"), c.powerUp != nullptr);
    // The pointer is tested first because a std::string must not be built from a null pointer.
    EXPECT_EQ(world.Shown("unlockedAircraft"), c.powerUp && std::string(c.powerUp) == "unlockedAircraft");
    EXPECT_EQ(world.Shown("unlockedMissileLauncher"), c.powerUp && std::string(c.powerUp) == "unlockedMissileLauncher");
  }
}

}  // namespace
