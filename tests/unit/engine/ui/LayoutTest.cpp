#include <glm/gtc/constants.hpp>

#include "tests/unit/engine/ui/UiWorld.h"

namespace {

using engine::ui::RectTransform;
using uitest::UiWorld;

void ExpectRect(const engine::ui::Rect2D& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST(RectTransform, PointAnchorAndPivotPlaceTheRectangle) {
  UiWorld world;
  auto* canvas = world.Canvas();
  // Top right corner, pivot on its own top right, 10 in from the right and 20 down.
  auto* badge = world.Element("badge", canvas, {-10, -20}, {200, 100}, {1, 1});
  auto& rect = RectTransform::Of(*badge);
  rect.pivot = {1, 1};
  ExpectRect(rect.ScreenRect(), 870, 20, 200, 100);
  ExpectRect(rect.Rect(), 1080 - 540 - 210, 960 - 120, 200, 100);  // parent space: the canvas's centre is the origin

  rect.pivot = {0, 0};  // the same anchored position now names the bottom left corner
  ExpectRect(rect.ScreenRect(), 1070, -80, 200, 100);
}

TEST(RectTransform, StretchedAnchorsFollowTheParent) {
  UiWorld world;
  auto* canvas = world.Canvas();
  auto* panel = world.FullScreen("panel", canvas);
  auto& inset = RectTransform::Of(*panel);
  inset.sizeDelta = {-100, -200};
  ExpectRect(inset.ScreenRect(), 50, 100, 980, 1720);

  // A strip along the panel's bottom, 150 high: stretched in x, pinned in y.
  auto* strip = world.Element("strip", panel, {0, 0}, {0, 150});
  auto& bar = RectTransform::Of(*strip);
  bar.SetAnchors({0, 0}, {1, 0});
  bar.pivot = {0.5f, 0};
  ExpectRect(bar.ScreenRect(), 50, 1820 - 150, 980, 150);
  EXPECT_NEAR(bar.Size().x, 980, 1e-3f);

  inset.sizeDelta = {0, 0};  // the child follows a parent that changes size
  ExpectRect(bar.ScreenRect(), 0, 1920 - 150, 1080, 150);
}

TEST(RectTransform, NestedScalesMultiply) {
  UiWorld world;
  auto* canvas = world.Canvas();
  auto* parent = world.Element("parent", canvas, {0, 0}, {400, 400});
  parent->transform.SetLocalScale({2, 2, 1});
  auto* child = world.Element("child", parent, {0, 0}, {100, 100}, {1, 1});  // on the parent's top right corner
  auto& rect = RectTransform::Of(*child);
  EXPECT_NEAR(rect.ScreenCenter().x, 540 + 400, 1e-3f);
  EXPECT_NEAR(rect.ScreenCenter().y, 960 - 400, 1e-3f);
  EXPECT_NEAR(rect.ScreenRect().width, 200, 1e-3f);

  child->transform.SetLocalScale({0.5f, 0.25f, 1});
  ExpectRect(rect.ScreenRect(), 940 - 50, 560 - 25, 100, 50);
  ExpectRect(rect.Rect(), 150, 150, 100, 100);  // own scale does not change the parent-space rectangle
}

TEST(RectTransform, RotatedParentTurnsChildrenAboutItsPivot) {
  UiWorld world;
  auto* canvas = world.Canvas();
  auto* parent = world.Element("parent", canvas, {0, 0}, {10, 10});
  parent->transform.SetLocalEulerAngles({0, 0, 90});  // a quarter turn, counter-clockwise on screen
  auto* offset = world.Element("offset", parent, {100, 0}, {100, 50});
  auto& moved = RectTransform::Of(*offset);
  EXPECT_NEAR(moved.ScreenCenter().x, 540, 1e-3f);
  EXPECT_NEAR(moved.ScreenCenter().y, 960 - 100, 1e-3f);
  ExpectRect(moved.ScreenRect(), 540 - 25, 860 - 50, 50, 100);

  // A bar 200 wide and 20 high stands upright: the hit test follows the turn, not the bounds.
  auto* bar = world.Element("bar", parent, {0, 0}, {200, 20});
  auto& upright = RectTransform::Of(*bar);
  EXPECT_TRUE(upright.ContainsScreenPoint({540, 960 - 80}));
  EXPECT_FALSE(upright.ContainsScreenPoint({540 + 80, 960}));
}

struct FitCase {
  glm::vec2 window;
  float scale;
  glm::vec2 canvas;  // the canvas the window gets, in canvas points
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.window.x << "x" << c.window.y; }

class CanvasFitTest : public testing::TestWithParam<FitCase> {};

// The reference fits the window and the canvas grows along the longer side: no bands, no stretch,
// and a piece anchored at a corner of the canvas sits in that corner of the window.
TEST_P(CanvasFitTest, CanvasCoversTheWindowNeverStretched) {
  const FitCase c = GetParam();
  UiWorld world(c.window);
  auto* canvas = world.Canvas();
  auto* full = world.FullScreen("full", canvas);
  ExpectRect(RectTransform::Of(*full).ScreenRect(), 0, 0, c.window.x, c.window.y);
  EXPECT_NEAR(world.Ui().Fit().scale, c.scale, 1e-5f);
  EXPECT_NEAR(RectTransform::Of(*full).Size().x, c.canvas.x, 1e-2f);
  EXPECT_NEAR(RectTransform::Of(*full).Size().y, c.canvas.y, 1e-2f);
  auto* badge = world.Element("badge", canvas, {0, 0}, {100, 50}, {1, 0});
  RectTransform::Of(*badge).pivot = {1, 0};
  ExpectRect(RectTransform::Of(*badge).ScreenRect(), c.window.x - 100 * c.scale, c.window.y - 50 * c.scale, 100 * c.scale,
             50 * c.scale);
  const glm::vec2 back = world.Ui().ScreenToCanvas(world.Ui().CanvasToScreen({300, 1700}));
  EXPECT_NEAR(back.x, 300, 1e-3f);
  EXPECT_NEAR(back.y, 1700, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasFitTest,
                         testing::Values(FitCase{{1080, 1920}, 1, {1080, 1920}},
                                         FitCase{{1920, 1080}, 0.5625f, {1920 / 0.5625f, 1920}},
                                         FitCase{{720, 1600}, 720.0f / 1080, {1080, 2400}},
                                         FitCase{{1536, 2048}, 2048.0f / 1920, {1440, 1920}},
                                         FitCase{{540, 960}, 0.5f, {1080, 1920}}));

// A notch and a home bar: the safe area keeps clear of both, and what is anchored in it follows.
TEST(CanvasFit, TheSafeAreaIsTheWindowLessItsInsets) {
  UiWorld world({540, 1170});  // 9:19.5, scale 0.5
  engine::Input::SetSafeInsets({44, 0, 17, 0});
  auto* canvas = world.Canvas();
  auto* safe = world.FullScreen("safe", canvas);
  RectTransform::Of(*safe).FitSafeArea();
  ExpectRect(RectTransform::Of(*safe).ScreenRect(), 0, 44, 540, 1170 - 44 - 17);
  auto* coins = world.Element("coins", safe, {20, -10}, {200, 100}, {0, 1});
  RectTransform::Of(*coins).pivot = {0, 1};
  ExpectRect(RectTransform::Of(*coins).ScreenRect(), 10, 44 + 5, 100, 50);
  // Insets larger than the window are clamped: the safe area never turns inside out.
  engine::Input::SetSafeInsets({5000, 0, 5000, 0});
  EXPECT_GE(RectTransform::Of(*safe).ScreenRect().height, 0);
  engine::Input::SetSafeInsets({0, 0, 0, 0});
}

TEST(RectTransform, ScreenPositionPutsThePivotThere) {
  UiWorld world({1920, 1080});
  auto* canvas = world.Canvas();
  auto* parent = world.Element("parent", canvas, {120, -40}, {300, 300}, {0, 1});
  parent->transform.SetLocalScale({1.5f, 1.5f, 1});
  auto* hand = world.Element("hand", parent, {0, 0}, {80, 80});
  auto& rect = RectTransform::Of(*hand);
  rect.SetScreenPosition({1000, 333});
  EXPECT_NEAR(rect.ScreenCenter().x, 1000, 1e-2f);
  EXPECT_NEAR(rect.ScreenCenter().y, 333, 1e-2f);
}

TEST(RectTransform, ObjectsWithoutARectanglePassTheirParentsThrough) {
  UiWorld world;
  auto* canvas = world.Canvas();
  auto* panel = world.Element("panel", canvas, {0, 0}, {400, 400});
  auto* plain = world.engine.Scenes().ActiveScene()->CreateObject("plain", &panel->transform);
  auto* child = world.Element("child", plain, {0, 0}, {0, 0}, {0, 0});
  RectTransform::Of(*child).SetAnchors({0, 0}, {1, 1});
  ExpectRect(RectTransform::Of(*child).ScreenRect(), 340, 760, 400, 400);
}

}  // namespace
