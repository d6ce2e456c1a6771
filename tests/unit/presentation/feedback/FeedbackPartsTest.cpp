// The castle's bar and its hit glow, the enemies' pips and the boss banner.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/feedback/BossBanner.h"
#include "presentation/feedback/CastleHealthBar.h"
#include "presentation/feedback/HealthPips.h"
#include "presentation/feedback/ScreenPulse.h"
#include "engine/platform/Accessibility.h"
#include "tests/unit/presentation/feedback/FeedbackWorld.h"

using namespace VellTemplate;

namespace {

// A castle bar wired by hand, with the castle it follows and the camera that projects it. The
// frame is a child of the component's object, so hiding the frame leaves the component active and
// able to show it again.
struct Bar : feedbacktest::FeedbackWorld {
  CastleHealthBar* bar = nullptr;
  engine::SceneObject* castle = nullptr;
  Bar() {
    bar = Rect("CastleHealthBar")->GetSceneObject().AddComponent<CastleHealthBar>();
    engine::ui::RectTransform* frame = Rect("castleHealth", &bar->GetSceneObject());
    bar->bar = frame;
    bar->fill = Rect("fill", &frame->GetSceneObject())->GetSceneObject().AddComponent<engine::ui::Image>();
    bar->lostFill = Rect("lost", &frame->GetSceneObject())->GetSceneObject().AddComponent<engine::ui::Image>();
    castle = world.Make("castle");
    bar->castle = castle;
    bar->cam = camera;
  }
  float Fill() const { return bar->fill->fillAmount; }
  float Lost() const { return bar->lostFill->fillAmount; }
};

}  // namespace

TEST(CastleHealthBar, AHitDropsTheBarAtOnceAndTheLostSegmentCatchesUpInAboutHalfASecond) {
  Bar w;
  w.world.Frames();
  // 4 of 5 puts the main fill at 0.8 in the call itself, with no frame run, while the lost segment
  // stays at 1 for kLostHold and then slides down to 0.8 over kLostCatchUp.
  w.bar->Show(4, 5);
  EXPECT_FLOAT_EQ(w.Fill(), 0.8f);
  EXPECT_FLOAT_EQ(w.Lost(), 1.0f);
  w.Seconds(CastleHealthBar::kLostHold);
  EXPECT_FLOAT_EQ(w.Lost(), 1.0f) << "it holds a moment";
  w.Seconds(CastleHealthBar::kLostCatchUp / 2);
  EXPECT_GT(w.Lost(), 0.8f);
  EXPECT_LT(w.Lost(), 1.0f);
  // The extra 0.02 s is a little more than one frame at 60 a second, so whole-frame steps do not
  // leave the slide short of its end.
  w.Seconds(CastleHealthBar::kLostCatchUp / 2 + 0.02);
  EXPECT_FLOAT_EQ(w.Lost(), 0.8f);
  // A second hit while the first is still catching up starts from where the segment is.
  w.bar->Show(3, 5);
  w.world.Frames();
  w.bar->Show(2, 5);
  EXPECT_FLOAT_EQ(w.Lost(), 0.8f);
  // The pulse depends on the share left: 2 of 5 is 0.4 and stays still, 1 of 5 is 0.2 and pulses,
  // so the threshold lies between them.
  EXPECT_FALSE(w.bar->IsPulsing());
  w.bar->Show(1, 5);
  EXPECT_TRUE(w.bar->IsPulsing()) << "a fifth left";
  w.Seconds(CastleHealthBar::kPulsePeriod / 2);
  EXPECT_GT(w.bar->bar->TransitionScale(), 1.05f);
  w.bar->Show(5, 5);  // a new level's full gates
  // A rise has no lost part to show, so the segment jumps up with the fill. The pulse stops as
  // well, and one frame brings the scale back to 1.
  EXPECT_FLOAT_EQ(w.Lost(), 1.0f);
  w.world.Frames();
  EXPECT_FLOAT_EQ(w.bar->bar->TransitionScale(), 1.0f);
}

TEST(CastleHealthBar, FollowsTheCastleOnScreenAndHidesWhenItIsOutOfViewOrThePlayHudIsDown) {
  Bar w;
  engine::SceneObject* hud = w.world.Make("gamePanel");
  w.bar->shownWith = hud;
  w.castle->transform.SetPosition({2, 0, 5});
  w.world.Frames();
  const glm::vec3 at = w.camera->WorldToScreenPoint(w.castle->transform.Position() + w.bar->castleOffset);
  const glm::vec2 shown = w.bar->bar->ScreenCenter();
  EXPECT_NEAR(shown.x, at.x, 1);
  EXPECT_NEAR(shown.y, at.y, 1);
  w.castle->transform.SetPosition({0, 0, -30});  // behind the camera
  w.world.Frames();
  EXPECT_FALSE(w.bar->bar->GetSceneObject().ActiveSelf());
  // Back in view before the panel goes down, so only the panel can be what hides the bar below.
  w.castle->transform.SetPosition({2, 0, 5});
  hud->SetActive(false);
  w.world.Frames();
  EXPECT_FALSE(w.bar->bar->GetSceneObject().ActiveSelf());
  hud->SetActive(true);
  w.world.Frames();
  EXPECT_TRUE(w.bar->bar->GetSceneObject().ActiveSelf());
}

TEST(HealthPips, ARowShowsOnlyWhileAnEnemyOfMoreThanOneHealthIsHurt) {
  struct Case {
    int health, maxHealth;
    int lit;  // -1: no row
  };
  // A row needs an enemy that is hurt, alive and of more than one health. In a small row a pip is
  // one health, so 3 of 5 lights 3. Past kMostPips a pip is a share: 40 of 80 lights 5, and 1 of
  // 80 still lights 1, so a living enemy never has an empty row.
  const Case cases[] = {{3, 5, 3}, {5, 5, -1}, {0, 5, -1}, {1, 1, -1}, {4, 8, 4}, {40, 80, 5}, {1, 80, 1}};
  for (const Case& c : cases) {
    feedbacktest::FeedbackWorld w;
    auto* pips = w.Rect("HealthPips")->GetSceneObject().AddComponent<HealthPips>();
    pips->cam = w.camera;
    engine::ui::RectTransform* row = w.Rect("row", &pips->GetSceneObject(), false);
    for (int i = 0; i < HealthPips::kMostPips; ++i) w.Rect("pip", &row->GetSceneObject())->GetSceneObject().AddComponent<engine::ui::Image>();
    pips->rows.emplace_back(row);
    engine::SceneObject* enemy = w.world.Make("enemy");
    enemy->transform.SetPosition({0, 0, 10});
    pips->Show(*enemy, c.health, c.maxHealth, 2);
    EXPECT_EQ(pips->LitPips(*enemy), c.lit) << c.health << "/" << c.maxHealth;
    EXPECT_EQ(row->GetSceneObject().ActiveSelf(), c.lit >= 0) << c.health << "/" << c.maxHealth;
    if (c.lit < 0) continue;
    const int shown = std::min(c.maxHealth, HealthPips::kMostPips);
    EXPECT_TRUE(row->GetTransform().Children()[shown - 1]->GetSceneObject().ActiveSelf());
    // With 5 health, child 4 is on and child 5 is off. A full row has no next child, and the index
    // would run past the end.
    if (shown < HealthPips::kMostPips) {
      EXPECT_FALSE(row->GetTransform().Children()[shown]->GetSceneObject().ActiveSelf());
    }
    // Back to the pool with the enemy.
    enemy->SetActive(false);
    w.world.Frames();
    EXPECT_EQ(pips->ShownRows(), 0);
    EXPECT_FALSE(row->GetSceneObject().ActiveSelf());
  }
}

TEST(BossBanner, PopsInAsTheCameraTurnsToTheBossWhileTheHudStepsAsideAndComesBack) {
  feedbacktest::FeedbackWorld w;
  auto* camera = w.world.Make("views")->AddComponent<CameraManager>();
  auto* banner = w.world.Make("BossBanner")->AddComponent<BossBanner>();
  engine::ui::RectTransform* plate = w.Rect("bossBanner", nullptr, false);
  banner->banner = plate;
  banner->bannerGroup = plate->GetSceneObject().AddComponent<engine::ui::CanvasGroup>();
  auto* buttons = w.Rect("buttons")->GetSceneObject().AddComponent<engine::ui::CanvasGroup>();
  banner->hud.emplace_back(buttons);
  w.world.Frames();
  EXPECT_FALSE(plate->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(buttons->alpha, 1);
  // The flag is set by hand, no view being started, so the banner and the HUD are tested against
  // isBossViewActive alone.
  camera->isBossViewActive = true;
  w.world.Frames();
  EXPECT_TRUE(plate->GetSceneObject().ActiveSelf());
  w.Seconds(BossBanner::kHudFade);
  EXPECT_FLOAT_EQ(buttons->alpha, BossBanner::kAsideAlpha);
  EXPECT_TRUE(buttons->interactable) << "faint, still working";
  // The flag stays true all this time: the plate leaves on its own clock, not because the view
  // ended.
  w.Seconds(BossBanner::kPopDuration + BossBanner::kHold + BossBanner::kFadeDuration);
  EXPECT_FALSE(plate->GetSceneObject().ActiveSelf()) << "a short banner, gone before the view ends";
  camera->isBossViewActive = false;
  w.Seconds(BossBanner::kHudFade + 0.02);
  EXPECT_FLOAT_EQ(buttons->alpha, 1);
  // At rest it leaves the groups to whoever else fades them.
  buttons->alpha = 0.5f;
  w.world.Frames();
  EXPECT_FLOAT_EQ(buttons->alpha, 0.5f);
}

TEST(ScreenPulse, FlaresAndFadesWithinAFifthOfASecondAndNotAtAllUnderReducedMotion) {
  for (const bool reduced : {false, true}) {
    feedbacktest::FeedbackWorld w;
    engine::Accessibility::SetReducedMotion(reduced);
    auto* pulse = w.world.Make("pulse")->AddComponent<ScreenPulse>();
    pulse->glow = w.Rect("glow", nullptr, false)->GetSceneObject().AddComponent<engine::ui::Image>();
    pulse->Pulse();
    // A fifth of the way in, the glow must still be above 80% of its peak; after a further
    // kDuration, 1.2 in all, it must be gone. Under reduced motion it is off at both checks.
    w.Seconds(ScreenPulse::kDuration * 0.2);
    EXPECT_EQ(pulse->glow->GetSceneObject().ActiveSelf(), !reduced);
    if (!reduced) {
      EXPECT_GT(pulse->glow->color.a, pulse->peakAlpha * 0.8f);
    }
    w.Seconds(ScreenPulse::kDuration);
    EXPECT_FALSE(pulse->glow->GetSceneObject().ActiveSelf());
    // The setting is global and FeedbackWorld's destructor resets only the input, so without this
    // later tests would run with reduced motion.
    engine::Accessibility::Reset();
  }
}
