// The balance bot's eyes and finger: labels read as a player reads them, and touches that come
// a reaction time late, one a frame, with a tap's press and lift in two frames.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "automation/BotFinger.h"
#include "automation/BotPolicy.h"
#include "automation/BotScreen.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "tests/support/SceneWorld.h"

namespace {

struct LabelCase {
  const char* text;
  std::optional<double> number;
};

// The energy label is rich text, the coin label shortens large balances, a maxed upgrade shows
// a word; a number read wrong buys what cannot be paid for or never buys at all.
TEST(BotScreen, ReadsTheNumberALabelShows) {
  const LabelCase cases[] = {
      {"<color=green>45</color>/100", 45}, {"1.2M", 1.2e6}, {"LEVEL 12", 12}, {"3400", 3400},
      {"2.5B", 2.5e9}, {"MAX", std::nullopt}, {"", std::nullopt}, {"<b></b>", std::nullopt},
  };
  for (const LabelCase& c : cases) {
    const std::optional<double> read = automation::BotScreen::ParseNumber(automation::BotScreen::StripTags(c.text));
    ASSERT_EQ(read.has_value(), c.number.has_value()) << c.text;
    if (read) {
      EXPECT_DOUBLE_EQ(*read, *c.number) << c.text;
    }
  }
}

TEST(BotPolicy, NamesRoundTrip) {
  for (const char* name : {"guards", "digger", "full"})
    EXPECT_STREQ(automation::BotPolicyName(*automation::BotPolicyNamed(name)), name);
  EXPECT_FALSE(automation::BotPolicyNamed("cheater"));
}

struct Seen {
  double at;
  engine::PointerPhase phase;
};

// Runs frames until `seconds`, collecting the touches the game's input stage saw.
std::vector<Seen> Watch(testsupport::SceneWorld& world, automation::BotFinger& finger, double seconds) {
  std::vector<Seen> seen;
  while (engine::Time::UnscaledTime() < seconds) {
    finger.Frame(engine::Time::UnscaledTime());
    world.Frames();
    for (const engine::PointerEvent& e : engine::Input::PointerEvents())
      seen.push_back({engine::Time::UnscaledTime(), e.phase});
  }
  return seen;
}

TEST(BotFinger, TouchesComeAReactionLateAndOneAFrame) {
  testsupport::SceneWorld world;
  engine::Input::Install(world.engine);
  automation::BotSkill skill;
  automation::BotFinger finger(skill, 7);
  const double due = finger.ReactFrom(0);
  EXPECT_GE(due, skill.fastestReaction);
  finger.Tap({100, 200}, due);
  finger.Tap({300, 400}, due);  // asked at once: still after the first, never in its frames
  const std::vector<Seen> seen = Watch(world, finger, due + 1);
  using P = engine::PointerPhase;
  ASSERT_EQ(seen.size(), 4u);
  const P phases[] = {P::Down, P::Up, P::Down, P::Up};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].phase, phases[i]) << i;
    EXPECT_GE(seen[i].at, due) << i;
    if (i > 0) {
      EXPECT_GT(seen[i].at, seen[i - 1].at) << i;
    }
  }
  EXPECT_FALSE(finger.Busy());
}

// The aim error is what makes a bot human: its spread is the skill's, not zero, not more.
TEST(BotFinger, MissesItsAimByTheSkillsSpread) {
  automation::BotSkill skill;
  skill.aimError = 0.5f;
  automation::BotFinger finger(skill, 3);
  double sum = 0, squares = 0;
  constexpr int kTouches = 4000;
  for (int i = 0; i < kTouches; ++i) {
    const glm::vec2 miss = finger.Aim({10, 20}) - glm::vec2(10, 20);
    sum += miss.x;
    squares += miss.x * miss.x;
  }
  EXPECT_NEAR(sum / kTouches, 0, 0.05);
  EXPECT_NEAR(std::sqrt(squares / kTouches), skill.aimError, 0.05);
}

}  // namespace
