// The end of a won level as the player sees it: the earned coins count up, the popups wait for
// the reward and then open one at a time, and the win screen bursts with confetti.
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/economy/UpgradeManager.h"
#include "presentation/effects/Confetti.h"
#include "presentation/hud/CountUp.h"
#include "presentation/hud/PopupQueue.h"
#include "tests/support/LevelWorld.h"

namespace {

using leveltest::LevelWorld;
using VellTemplate::UIManager;

int Shown(LevelWorld& world) { return std::stoi(world.Text("earnedCoinText")); }

TEST(LevelEnd, TheEarnedCoinsCountUpAndEndOnTheWholeNumber) {
  LevelWorld world(2);
  world.Frames(1);
  world.Win();
  UpgradeManager::Instance->EarnedCoin = 57.4f;
  world.Seconds(2.05);  // the win screen is up
  EXPECT_EQ(Shown(world), 0);
  auto* tick = world.Object("earnedCoinText").GetComponent<engine::AudioSource>();
  ASSERT_NE(tick, nullptr);
  const float firstPitch = tick->Pitch();
  world.Seconds(0.6);  // past the delay, partway through the count
  const int partway = Shown(world);
  EXPECT_GT(partway, 0);
  EXPECT_LT(partway, 57);
  EXPECT_GT(tick->Pitch(), firstPitch) << "each tick is higher than the one before";
  world.Seconds(0.8);
  EXPECT_EQ(world.Text("earnedCoinText"), "57");
  EXPECT_FALSE(world.Object("earnedCoinText").GetComponent<VellTemplate::CountUp>()->Counting());
}

// A hint still waiting for the player's first touch does not stay over the end screen.
TEST(LevelEnd, AnUntouchedHintLeavesWithTheLevel) {
  LevelWorld world(2);
  world.Frames(1);
  world.Level().StartGame();
  world.Seconds(0.6);
  ASSERT_TRUE(world.Shown("tutorialPanel"));
  world.Kill(world.Data().requiredEnemyAmount);
  world.Seconds(2.6);
  EXPECT_TRUE(world.Shown("EndPanel.success"));
  EXPECT_FALSE(world.Shown("tutorialPanel"));
}

// Whoever writes the label while it counts (a doubled reward) keeps what it wrote.
TEST(LevelEnd, AWriteDuringTheCountStandsOverIt) {
  LevelWorld world(2);
  world.Frames(1);
  world.Win();
  UpgradeManager::Instance->EarnedCoin = 40;
  world.Seconds(2.5);
  world.Ui().earnedCoinText->text = "80";
  world.Seconds(1);
  EXPECT_EQ(world.Text("earnedCoinText"), "80");
}

TEST(LevelEnd, ConfettiBurstsOverTheWinScreenAndIsGoneAfterwards) {
  LevelWorld world(2);
  world.Frames(1);
  world.Win();
  world.Seconds(2.3);
  const auto& confetti = *world.Object("EndPanel.success.confetti").GetComponent<VellTemplate::Confetti>();
  ASSERT_FALSE(confetti.pieces.empty());
  EXPECT_TRUE(confetti.Bursting());
  int flying = 0;
  for (const auto& piece : confetti.pieces) flying += piece->GetSceneObject().ActiveInHierarchy() && piece->anchoredPosition.y > 100;
  EXPECT_GT(flying, static_cast<int>(confetti.pieces.size()) / 2) << "most pieces are up in the air";
  world.Seconds(confetti.lifetime);
  for (const auto& piece : confetti.pieces) EXPECT_FALSE(piece->GetSceneObject().ActiveSelf());
}

// Two popups asked for together: the first opens, the second waits until the first has closed,
// whether it closes by hiding (rate us) or by shrinking to nothing (the unlock screens).
TEST(LevelEnd, PopupsOpenOneAtATimeInTheOrderAskedFor) {
  LevelWorld world(4);
  world.Frames(1);
  UIManager& ui = world.Ui();
  int opened = 0;
  engine::SceneObject& enemyPanel = world.Object("unlockedEnemyPanel");
  ui.QueuePopup(&enemyPanel, [&] {
    ++opened;
    enemyPanel.transform.SetLocalScale(glm::vec3(1));
    enemyPanel.SetActive(true);
  });
  ui.ActivateRateUsPopup();
  world.Frames(2);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(world.Shown("rateUsPopup")) << "stacked over the new-enemy screen";
  ui.OnClick_ExitUnlockedEnemyPanel();  // shrinks to nothing over 0.5 s and stays active
  world.Seconds(0.3);
  EXPECT_FALSE(world.Shown("rateUsPopup"));
  world.Seconds(0.35);
  EXPECT_TRUE(world.Shown("rateUsPopup"));
  auto* queue = ui.GetSceneObject().GetComponent<VellTemplate::PopupQueue>();
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->Current(), &world.Object("rateUsPopup"));
  ui.OnClick_ExitRateUs();
  world.Frames(2);
  EXPECT_EQ(queue->Current(), nullptr);
  // Nothing waiting: the next one opens at once.
  ui.ActivateRateUsPopup();
  EXPECT_TRUE(world.Shown("rateUsPopup"));
}

// The winning level's screens wait until its title, stars and coins have been shown.
TEST(LevelEnd, AWonLevelsPopupWaitsForTheRewardToBeShown) {
  LevelWorld world(3);
  world.Frames(1);
  world.Win();
  world.Seconds(2 + UIManager::kRewardShowSeconds - 0.1);
  EXPECT_TRUE(world.Shown("EndPanel.success"));
  EXPECT_FALSE(world.Shown("unlockedEnemyPanel"));
  EXPECT_FALSE(world.Shown("unlockedEnemyCamera")) << "the showcase comes with its screen";
  world.Seconds(0.2);
  EXPECT_TRUE(world.Shown("unlockedEnemyPanel"));
  EXPECT_TRUE(world.Shown("unlockedEnemyCamera"));
  EXPECT_EQ(world.Text("earnedCoinText"), "0");
}

}  // namespace
