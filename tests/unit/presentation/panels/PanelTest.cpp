/*
 * Checks how panels show and hide, at once or by a fade, and how the end screen makes its
 * entrance. Each test builds a small scene, starts an animation and steps the engine, looking at
 * the state between the steps. A panel's visibility has two parts, the object's active flag and
 * the alpha of its CanvasGroup, and a fade changes them at different moments. Fades do not cancel
 * each other, so the end of an earlier one still counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "presentation/panels/EndPanel.h"
#include "presentation/panels/TutorialPanel.h"
#include "tests/support/Stepping.h"

namespace {

using testsupport::kFrame;

struct PanelWorld {
  engine::Engine engine;
  VellTemplate::TutorialPanel* panel = nullptr;
  engine::ui::CanvasGroup* group = nullptr;

  PanelWorld() {
    engine::Log::SetEcho(false);
    // The callback runs inside LoadSceneNow and sets both pointers, so they are null until then.
    // It captures this and stays registered with the engine, so a PanelWorld must not be copied or
    // moved.
    engine.Scenes().Register(0, "Panels", [this](engine::Scene& scene) {
      engine::SceneObject* object = scene.CreateObject("panel");
      engine::ui::RectTransform::Of(*object);
      group = object->AddComponent<engine::ui::CanvasGroup>();
      panel = object->AddComponent<VellTemplate::TutorialPanel>();
    });
    engine.Scenes().LoadSceneNow(0);
  }
  void Seconds(double seconds) { testsupport::StepGameSeconds(engine, seconds); }
  bool Shown() const { return panel->GetSceneObject().ActiveSelf(); }
};

TEST(Panel, ActiveShowsOrHidesAtOnce) {
  PanelWorld world;
  world.panel->Active(false);
  EXPECT_FALSE(world.Shown());
  EXPECT_EQ(world.group->alpha, 0);
  world.panel->Active(true);
  EXPECT_TRUE(world.Shown());
  EXPECT_EQ(world.group->alpha, 1);
}

TEST(Panel, AFadeInStartsFromTheCurrentAlphaAndCallsBackAtTheEnd) {
  PanelWorld world;
  world.panel->Active(false);
  int done = 0;
  // The object becomes active at once while the alpha still has to climb from 0. At 0.25 s it is
  // on its way, and at 0.55 s the fade of 0.5 s is over and the callback has run once.
  world.panel->ActiveSmooth(true, 0.5f, [&done] { ++done; });
  EXPECT_TRUE(world.Shown());
  world.Seconds(0.25);
  EXPECT_GT(world.group->alpha, 0);
  EXPECT_LT(world.group->alpha, 1);
  EXPECT_EQ(done, 0);
  world.Seconds(0.3);
  EXPECT_EQ(world.group->alpha, 1);
  EXPECT_EQ(done, 1);
  // Already visible: stays so and still calls back after the duration.
  world.panel->ActiveSmooth(true, 0.5f, [&done] { ++done; });
  // The steps add up to 0.4 s and then 0.55 s, on either side of the 0.5 s duration, so the
  // callback is seen to wait although there is nothing to fade.
  world.Seconds(0.4);
  EXPECT_EQ(done, 1);
  world.Seconds(0.15);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(world.Shown());
}

TEST(Panel, AnEarlierFadeOutStillHidesThePanelWhenItEnds) {
  PanelWorld world;
  world.panel->ActiveSmooth(false, 1.0f);
  world.Seconds(0.2);
  EXPECT_TRUE(world.Shown());  // still fading
  // The fade-out would end at 1.0 s; this fade-in starts at 0.2 s and ends at 0.4 s. At 0.5 s the
  // panel is shown, and at 1.1 s the older fade has ended and hidden it.
  world.panel->ActiveSmooth(true, 0.2f);
  world.Seconds(0.3);
  EXPECT_TRUE(world.Shown());
  world.Seconds(0.6);
  EXPECT_FALSE(world.Shown());
}

TEST(EndPanel, TheScreenDropsItsTitleFromAboveAndGrowsItsButton) {
  engine::Engine engine;
  engine::Log::SetEcho(false);
  VellTemplate::EndPanel* panel = nullptr;
  engine::ui::RectTransform *title = nullptr, *button = nullptr, *self = nullptr;
  engine.Scenes().Register(0, "End", [&](engine::Scene& scene) {
    engine::SceneObject* root = scene.CreateObject("endPanel");
    panel = root->AddComponent<VellTemplate::EndPanel>();
    engine::SceneObject* screen = scene.CreateObject("screen", &root->transform);
    self = &engine::ui::RectTransform::Of(*screen);
    title = &engine::ui::RectTransform::Of(*scene.CreateObject("title", &screen->transform));
    title->anchoredPosition = {0, 400};
    button = &engine::ui::RectTransform::Of(*scene.CreateObject("button", &screen->transform));
    // The screen starts hidden, so finding it active later shows that Fail turned it on.
    screen->SetActive(false);
  });
  engine.Scenes().LoadSceneNow(0);
  // The pointers are filled by the scene callback, so this must come after LoadSceneNow; before it
  // they are all null.
  panel->fail = {self, title, button};
  panel->Fail();
  EXPECT_TRUE(self->GetSceneObject().ActiveSelf());
  // The start position is set within the call, before any frame: 1000 above the resting height of
  // 400. The button likewise starts at scale 0.
  EXPECT_FLOAT_EQ(title->anchoredPosition.y, 1400);
  EXPECT_EQ(button->GetTransform().LocalScale().x, 0);
  float largest = 0;
  for (int i = 0; i < 36; ++i) {
    engine.Frame(kFrame);
    // The overshoot lasts only a few frames and is gone at the end, so the largest scale has to be
    // recorded frame by frame.
    largest = std::max(largest, button->GetTransform().LocalScale().x);
  }
  EXPECT_FLOAT_EQ(title->anchoredPosition.y, 400);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1);
  EXPECT_GT(largest, 1.01f);  // OutBack overshoots before it settles
}

}  // namespace
