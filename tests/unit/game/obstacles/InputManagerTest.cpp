#include "tests/unit/game/obstacles/DiggingWorld.h"

namespace diggingtest {
namespace {

TEST(InputManager, DeltaIsTheLastFramesMoveClampedPerAxis) {
  DiggingWorld world;
  VellTemplate::InputManager& input = *world.input;
  world.PressScreen({400, 900});
  EXPECT_EQ(input.delta, glm::vec2(0));  // the press frame itself moved nothing
  ASSERT_NE(input.eventData, nullptr);

  // 250 pixels right and 30 down (window pixels grow downwards) in one frame.
  world.MoveScreen({650, 930});
  EXPECT_EQ(input.delta, glm::vec2(100, 30));
  EXPECT_FLOAT_EQ(input.input.x, 1);
  EXPECT_FLOAT_EQ(input.input.y, 0.3f);
  EXPECT_EQ(input.startedPos, glm::vec2(650, 930));

  world.MoveScreen({590, 700});
  EXPECT_EQ(input.delta, glm::vec2(-60, -100));
  EXPECT_FLOAT_EQ(input.input.x, -0.6f);

  world.Frames(1);  // held still: the measure is per frame, not from the press point
  EXPECT_EQ(input.delta, glm::vec2(0));
  EXPECT_EQ(input.input, glm::vec2(0));

  world.MoveScreen({600, 700});
  world.Release();
  EXPECT_EQ(input.eventData, nullptr);
  EXPECT_EQ(input.delta, glm::vec2(0));
  EXPECT_EQ(input.startedPos, glm::vec2(0));
  EXPECT_EQ(input.input, glm::vec2(0));
}

TEST(InputManager, EveryDownAndUpOnThePlayAreaIsReported) {
  DiggingWorld world;
  VellTemplate::InputManager& input = *world.input;
  int presses = 0, releases = 0;
  input.onPress.Subscribe([&] { ++presses; });
  input.onRelease.Subscribe([&] { ++releases; });

  world.PressScreen({300, 1000});
  EXPECT_EQ(presses, 1);
  // A second finger takes over the measure from its own press point.
  engine::Input::QueuePointer({engine::PointerPhase::Down, kTouch + 1, {700, 1200}});
  world.Frames(1);
  EXPECT_EQ(presses, 2);
  ASSERT_NE(input.eventData, nullptr);
  EXPECT_EQ(input.eventData->pointerId, kTouch + 1);
  EXPECT_EQ(input.startedPos, glm::vec2(700, 1200));

  // Either finger coming up ends the press, even while the other one stays down.
  world.Release();
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(input.eventData, nullptr);
  engine::Input::QueuePointer({engine::PointerPhase::Move, kTouch + 1, {720, 1200}});
  world.Frames(1);
  EXPECT_EQ(input.delta, glm::vec2(0));
}

TEST(InputManager, ANonPositiveClampKeepsTheMeasureAtRest) {
  DiggingWorld world;
  world.input->maxDistance = 0;
  world.PressScreen({400, 900});
  world.MoveScreen({500, 900});
  EXPECT_EQ(world.input->delta, glm::vec2(0));
  EXPECT_EQ(world.input->input, glm::vec2(0));
}

}  // namespace
}  // namespace diggingtest
