/*
 * Checks the energy balance that obstacles are paid from: its limits, its label and bar, and its
 * refill over time. Each case builds its own DiggingWorld with a chosen starting energy, changes
 * the balance directly or lets time pass, then reads it back. The refill runs only once
 * level->StartGame() has been called, so the tests that depend on it start the game themselves.
 */
#include "tests/unit/game/obstacles/DiggingWorld.h"

namespace diggingtest {
namespace {

TEST(Energy, ChangeEnergyStaysWithinZeroAndTheMaximum) {
  struct Case {
    float start, amount, expected;
  };
  for (const Case& c : {Case{2.5f, -3, 0}, Case{80, 40, 100}, Case{50, -10, 40}, Case{100, 0.5f, 100}, Case{0, -1, 0}}) {
    DiggingWorld world({.energy = c.start});
    world.energy->ChangeEnergy(c.amount);
    EXPECT_FLOAT_EQ(world.energy->energy, c.expected) << c.start << " + " << c.amount;
  }
}

TEST(Energy, ABrokenAmountChangesNothingAndSaysSo) {
  DiggingWorld world({.energy = 30});
  // NaN fails every ordered comparison, so a clamp to 0 and 100 alone could let it through; the
  // balance must stay at 30.
  world.energy->ChangeEnergy(std::nanf(""));
  EXPECT_FLOAT_EQ(world.energy->energy, 30);
  EXPECT_EQ(engine::Log::Count("is not an amount of energy"), 1u);
}

TEST(Energy, TheLabelShowsTheWholeAmountRoundedDown) {
  struct Case {
    float energy;
    const char* text;
  };
  for (const Case& c : {Case{2.99f, "<color=green>2</color>/100"}, Case{49.7f, "<color=green>49</color>/100"},
                        Case{100, "<color=green>100</color>/100"}, Case{0, "<color=green>0</color>/100"}}) {
    DiggingWorld world({.energy = c.energy});
    world.Frames(1);
    EXPECT_EQ(world.energy->energyText->text, c.text);
    EXPECT_NEAR(world.energy->energyBar->fillAmount, c.energy / 100, 1e-6);
  }
}

TEST(Energy, ItRefillsAtTheBoughtSpeedTimesTheRewardFromTheStart) {
  DiggingWorld world({.energy = 50, .regeneration = 2});
  world.Seconds(2);
  EXPECT_FLOAT_EQ(world.energy->energy, 50);  // the menu: no speed yet
  world.energy->bar2x->SetActive(true);
  world.energy->rewardSpeed = 2;
  world.level->StartGame();
  EXPECT_FLOAT_EQ(world.energy->RegenerationSpeed(), 2);
  EXPECT_FLOAT_EQ(world.energy->rewardSpeed, 1);  // every start begins at the plain rate
  EXPECT_FALSE(world.energy->bar2x->ActiveSelf());
  world.energy->rewardSpeed = 2;  // the full-energy reward
  world.Seconds(1);
  // Speed 2 times reward 2 gives 4 a second, so 50 becomes 54. Thirty more seconds would add 120,
  // but the maximum stops it at 100.
  EXPECT_NEAR(world.energy->energy, 54, 1e-3);
  world.Seconds(30);
  EXPECT_FLOAT_EQ(world.energy->energy, 100);
  EXPECT_EQ(world.energy->energyText->text, "<color=green>100</color>/100");
}

TEST(Energy, NothingAccruesWhileTheGameIsPaused) {
  DiggingWorld world({.energy = 50, .regeneration = 2});
  world.level->StartGame();
  engine::Time::SetTimeScale(0);
  world.RealSeconds(2);
  EXPECT_FLOAT_EQ(world.energy->energy, 50);
}

}  // namespace
}  // namespace diggingtest
