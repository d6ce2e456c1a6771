/*
 * Checks the digging tutorial from the start of a level to its disappearance. On level 1 the game
 * runs freely for about four seconds, then the lesson selects the ditch, shows its panel and sets
 * the time scale to zero until a dig lifts the pause. The tests therefore step two clocks: game
 * seconds while play runs, and real seconds while it is frozen, when only the hand still moves. On
 * level 2 the manager is expected to be gone and digging to cost energy.
 */
#include "tests/unit/game/obstacles/DiggingWorld.h"

namespace diggingtest {
namespace {

const glm::vec3 kSpot{0, 0, 10};

class TutorialTest : public ::testing::Test {
 protected:
  DiggingWorld world{{.level = 1, .energy = 10, .tutorial = true, .ditches = {{0, 0, 10}, {4, 0, 10}}}};
  TutorialManager& tutorial = *world.tutorial;

  // Reads the state through the hierarchy, so a text counts as hidden when its panel is off, even
  // if its own switch is on.
  bool Shown(const engine::Ref<engine::ui::Text>& text) const { return text->GetSceneObject().ActiveInHierarchy(); }
  bool PanelShown() const { return tutorial.tutorialPanel->GetSceneObject().ActiveSelf(); }
  glm::vec2 Hand() const { return tutorial.tutorialHand->ScreenCenter(); }
};

TEST_F(TutorialTest, FourSecondsInItSelectsTheDitchAndPausesUntilTheFirstDig) {
  world.level->StartGame();
  world.Seconds(3.9);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(world.obstacles->obstacleType, ObstacleManager::ObstacleType::Nothing);
  // 3.9 s plus 0.15 s crosses the four-second mark.
  world.Seconds(0.15);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_EQ(world.obstacles->obstacleType, ObstacleManager::ObstacleType::Ditch);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(Shown(tutorial.ditchTutorialText));
  EXPECT_FALSE(Shown(tutorial.energyTutorialText));

  // Paused: the hand grows and slides on real time, energy stands still.
  const float energy = world.energy->energy;
  // Both clocks are sampled during the pause, so that 1.55 s of real time can be shown to leave
  // them unchanged.
  const double gameTime = engine::Time::GameTime();
  const glm::vec2 start = Hand();
  const float from = world.ScreenOf(tutorial.tutorialHandStartPoint->transform.Position()).x;
  const float to = world.ScreenOf(tutorial.tutorialHandEndPoint->transform.Position()).x;
  EXPECT_GE(start.x, from);
  EXPECT_LT(start.x, from + 0.05f * (to - from));
  world.RealSeconds(0.9);
  EXPECT_FLOAT_EQ(tutorial.tutorialHand->GetTransform().LocalScale().x, 1);
  EXPECT_GT(Hand().x, from + 0.8f * (to - from));
  world.RealSeconds(0.5);
  EXPECT_GT(Hand().x, from + 0.99f * (to - from));
  // The hand was past 99% of its path at 1.4 s; at 1.55 s it is back in the first fifth.
  world.RealSeconds(0.15);  // a new stroke from the start point
  EXPECT_LT(Hand().x, from + 0.2f * (to - from));
  EXPECT_FLOAT_EQ(world.energy->energy, energy);
  EXPECT_EQ(engine::Time::GameTime(), gameTime);

  // The dig is free on level 1 and resumes the game.
  world.PressAt(kSpot);
  world.Release();
  EXPECT_FALSE(world.ditches[0]->CanBeDigged());
  EXPECT_FLOAT_EQ(world.energy->energy, energy);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FALSE(Shown(tutorial.ditchTutorialText));
  EXPECT_TRUE(Shown(tutorial.energyTutorialText));
  world.RealSeconds(0.7);
  EXPECT_FLOAT_EQ(tutorial.tutorialHand->GetTransform().LocalScale().x, 0);
  // Counted from the dig, 0.7 s and 5.2 s make 5.9 s with the panel still up; 0.2 s later it is
  // gone.
  world.Seconds(5.2);
  EXPECT_TRUE(PanelShown());
  world.Seconds(0.2);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Shown(tutorial.energyTutorialText));
}

TEST_F(TutorialTest, ADigInTheFirstFourSecondsEndsEarlyYetTheLessonStillPauses) {
  world.level->StartGame();
  world.Seconds(1);
  world.obstacles->OnClick_ActivateDitch();
  world.PressAt(kSpot);
  world.Release();
  EXPECT_FALSE(world.ditches[0]->CanBeDigged());
  EXPECT_EQ(engine::Time::TimeScale(), 1);

  world.Seconds(3.1);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(Shown(tutorial.ditchTutorialText));
  world.RealSeconds(3);
  EXPECT_EQ(engine::Time::TimeScale(), 0);  // only a dig lifts the pause

  // The first ditch is already open, so the dig that resumes play needs the second one, at x = 4.
  world.PressAt({4, 0, 10});
  world.Release();
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FLOAT_EQ(world.energy->energy, 10);
}

TEST(TutorialManager, OnLaterLevelsItRemovesItselfAndDiggingCosts) {
  DiggingWorld world({.level = 2, .energy = 10, .tutorial = true});
  world.level->StartGame();
  world.Frames(1);
  EXPECT_FALSE(world.obstacles->tutorialManager);
  EXPECT_EQ(world.engine->FindObject("TutorialManager"), nullptr);
  world.obstacles->OnClick_ActivateDitch();
  world.PressAt(kSpot);
  EXPECT_FLOAT_EQ(world.energy->energy, 7);
  // Runs past the four-second mark to show that no pause comes on this level.
  world.Seconds(5);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
}  // namespace diggingtest
