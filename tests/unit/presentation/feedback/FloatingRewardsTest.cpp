// A kill's "+N": where it rises, when kills merge into one number, the one coin each number
// sends to the counter, and the fixed pools.
#include <gtest/gtest.h>

#include "presentation/feedback/FloatingRewards.h"
#include "tests/unit/presentation/feedback/FeedbackWorld.h"

using VellTemplate::FloatingRewards;

namespace {

// Fills the fixed pools by hand. The numbers and labels run in step, labels[i] being the text
// inside numbers[i], and the numbers and coins start inactive.
struct Rewards : feedbacktest::FeedbackWorld {
  FloatingRewards* rewards = nullptr;
  engine::ui::RectTransform* counter = nullptr;

  explicit Rewards(int numbers = 6, int coins = 6) {
    engine::ui::RectTransform* root = Rect("FloatingRewards");
    root->Stretch();
    rewards = root->GetSceneObject().AddComponent<FloatingRewards>();
    for (int i = 0; i < numbers; ++i) {
      engine::ui::RectTransform* number = Rect("number" + std::to_string(i), &root->GetSceneObject(), false);
      rewards->numbers.emplace_back(number);
      rewards->labels.emplace_back(Rect("label", &number->GetSceneObject())->GetSceneObject().AddComponent<engine::ui::Text>());
    }
    for (int i = 0; i < coins; ++i) rewards->coins.emplace_back(Rect("coin", &root->GetSceneObject(), false)->GetSceneObject().AddComponent<engine::ui::Image>());
    counter = Rect("counter");
    counter->SetScreenPosition({100, 100});
    rewards->coinCounter = counter;
  }
  std::string Label(int slot) const { return rewards->labels[slot]->text; }
};

}  // namespace

TEST(FloatingRewards, KillsCloseInPlaceAndTimeMergeIntoOneNumber) {
  struct Case {
    const char* what;
    glm::vec2 second;  // where the second kill is, the first being at (540, 900)
    double after;      // seconds after the first
    int numbers;
    int firstAmount;
  };
  // 5 and 7 merge to 12 under one number, or stay apart with 5 in the first. The second kill
  // merges at about 67 pixels, from (60, 30), but not at 600, and after 0.2 s but not after 0.4 s,
  // which brackets the merge distance and window.
  const Case cases[] = {
      {"same frame, side by side", {600, 930}, 0, 1, 12},
      {"same frame, across the field", {540, 300}, 0, 2, 5},
      {"near, within the window", {560, 900}, 0.2, 1, 12},
      {"near, after the window", {560, 900}, 0.4, 2, 5},
  };
  for (const Case& c : cases) {
    Rewards w;
    w.rewards->Show({540, 900}, 5);
    w.Seconds(c.after);
    w.rewards->Show(c.second, 7);
    EXPECT_EQ(w.rewards->ShownNumbers(), c.numbers) << c.what;
    EXPECT_EQ(w.rewards->NumberAmount(0), c.firstAmount) << c.what;
  }
}

TEST(FloatingRewards, ANumberRisesAndFadesThenOneCoinFliesToTheCounterWhichPunches) {
  Rewards w;
  for (int i = 0; i < 30; ++i) w.rewards->Show({500.0f + i, 900}, 5);  // thirty kills in one crowd
  ASSERT_EQ(w.rewards->ShownNumbers(), 1);
  EXPECT_EQ(w.Label(0), "+150");
  engine::ui::RectTransform& number = *w.rewards->numbers[0];
  const float startY = number.anchoredPosition.y;
  w.Seconds(0.3);
  // The number is gone by 0.62 s, so 0.3 s is about half its life or more. At half way OutCubic
  // has covered 1 - 0.5^3 = 0.875 of the rise and a linear one 0.5, so 0.75 separates them.
  EXPECT_GT(number.anchoredPosition.y - startY, FloatingRewards::kRise * 0.75f) << "OutCubic: most of the rise early";
  EXPECT_LT(w.rewards->labels[0]->color.a, 1.0f);
  EXPECT_EQ(w.rewards->FlyingCoins(), 0);
  w.Seconds(0.32);
  EXPECT_EQ(w.rewards->ShownNumbers(), 0);
  EXPECT_FALSE(number.GetSceneObject().ActiveSelf());
  EXPECT_EQ(w.rewards->FlyingCoins(), 1) << "one coin for the merged number";
  // The cap of 60 frames, one second, makes a coin that never lands fail the checks instead of
  // hanging the test.
  int frames = 0;
  while (w.rewards->FlyingCoins() > 0 && frames < 60) {
    w.world.Frames();
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, FloatingRewards::kFlyDuration, 0.06);
  const glm::vec2 landed = w.rewards->coins[0]->Rect().ScreenCenter();
  EXPECT_NEAR(landed.x, 100, 1);
  EXPECT_NEAR(landed.y, 100, 1);
  w.world.Frames(3);
  EXPECT_GT(w.counter->TransitionScale(), 1.02f) << "the counter punches as the coin lands";
  w.Seconds(0.15);
  EXPECT_FLOAT_EQ(w.counter->TransitionScale(), 1) << "a bump, not a lasting change";
}

TEST(FloatingRewards, ABusyPoolTakesOverItsOldestNumberAndNeverGrows) {
  Rewards w(3, 3);
  // Amounts 1 to 5 land 200 pixels apart, too far to merge, and a frame apart so that their ages
  // differ. Three slots keep 3, 4 and 5, and NumberAmount counts from the oldest, so index 0 reads
  // 3 and index 2 reads 5.
  for (int i = 0; i < 5; ++i) {
    w.rewards->Show({100.0f + 200 * i, 900}, i + 1);
    w.world.Frames();
  }
  EXPECT_EQ(w.rewards->ShownNumbers(), 3);
  EXPECT_EQ(w.rewards->numbers.size(), 3u);
  EXPECT_EQ(w.rewards->NumberAmount(0), 3) << "the two oldest were taken over";
  EXPECT_EQ(w.rewards->NumberAmount(2), 5);
}
