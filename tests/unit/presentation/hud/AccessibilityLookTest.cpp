// The accessibility settings on the HUD: left-handed play mirrors whatever anchors a rectangle
// has, and back exactly; colour-blind safe recolours and shows its marks; larger text scales the
// labels and gives their sizes back.
#include <gtest/gtest.h>

#include "engine/platform/Accessibility.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/hud/AccessibilityLook.h"
#include "tests/support/SceneWorld.h"

using engine::ui::RectTransform;
using VellTemplate::AccessibilityLook;

namespace {

struct Placement {
  glm::vec2 anchorMin, anchorMax, pivot, position;
};

Placement Of(const RectTransform& r) { return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition}; }

// The accessibility settings are global, not part of the world, so they are reset on the way in
// and out; otherwise one test's left-handed or larger-text choice would reach the next.
struct LookWorld {
  testsupport::SceneWorld world;
  AccessibilityLook* look = nullptr;
  LookWorld() {
    engine::Accessibility::Reset();
    look = world.Make("AccessibilityLook")->AddComponent<AccessibilityLook>();
  }
  ~LookWorld() { engine::Accessibility::Reset(); }
};

}  // namespace

TEST(AccessibilityLook, LeftHandedMirrorsAnyAnchoringAndGivesItBack) {
  LookWorld w;
  const Placement placements[] = {
      {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-381, 292}},  // a row's slot on the bottom edge
      {{1, 1}, {1, 1}, {1, 1}, {-96, -244}},              // pinned to the top right corner
      {{0, 0}, {0.3f, 0}, {0.25f, 0.5f}, {40, 100}},      // stretched over the left third
  };
  std::vector<RectTransform*> rects;
  for (const Placement& p : placements) {
    RectTransform& r = RectTransform::Of(*w.world.Make("slot"));
    r.SetAnchors(p.anchorMin, p.anchorMax);
    r.pivot = p.pivot;
    r.anchoredPosition = p.position;
    rects.push_back(&r);
    w.look->mirrored.emplace_back(&r);
  }
  engine::Accessibility::SetLeftHanded(true);
  w.world.Frames(1);
  // Mirroring turns each horizontal anchor into 1 - x and swaps the two, so 0 to 0.3 becomes 0.7
  // to 1; without the swap min would be 1 and max 0.7. The pivot goes from 0.25 to 0.75 and the
  // offset changes sign, 40 to -40. The centred slot keeps its anchors and pivot, and only its
  // offset moves.
  const Placement mirrored[] = {
      {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {381, 292}},
      {{0, 1}, {0, 1}, {0, 1}, {96, -244}},
      {{0.7f, 0}, {1, 0}, {0.75f, 0.5f}, {-40, 100}},
  };
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Placement now = Of(*rects[i]);
    // 1 - x can round, so anchors and pivots get a tolerance; negating a float is exact, so
    // positions are compared exactly.
    EXPECT_NEAR(now.anchorMin.x, mirrored[i].anchorMin.x, 1e-6f) << i;
    EXPECT_NEAR(now.anchorMax.x, mirrored[i].anchorMax.x, 1e-6f) << i;
    EXPECT_NEAR(now.pivot.x, mirrored[i].pivot.x, 1e-6f) << i;
    EXPECT_EQ(now.position, mirrored[i].position) << i;
    EXPECT_EQ(now.anchorMin.y, placements[i].anchorMin.y) << "heights stay";
  }
  w.world.Frames(3);
  // Four frames have run since the switch; a flip in each would have brought x back to -381.
  EXPECT_EQ(rects[0]->anchoredPosition.x, 381) << "applied once, not every frame";
  engine::Accessibility::SetLeftHanded(false);
  w.world.Frames(1);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Placement now = Of(*rects[i]);
    EXPECT_NEAR(now.anchorMin.x, placements[i].anchorMin.x, 1e-6f) << i;
    EXPECT_NEAR(now.pivot.x, placements[i].pivot.x, 1e-6f) << i;
    EXPECT_EQ(now.position, placements[i].position) << i;
  }
}

TEST(AccessibilityLook, ColourBlindSafeAndLargerTextComeAndGo) {
  LookWorld w;
  engine::SceneObject* root = w.world.Make("canvas");
  auto* bar = w.world.Make("bar", &root->transform)->AddComponent<engine::ui::Image>();
  bar->color = {1, 0, 0, 1};
  engine::SceneObject* outline = w.world.Make("outline", &root->transform);
  outline->SetActive(false);
  auto* label = w.world.Make("label", &root->transform)->AddComponent<engine::ui::Text>();
  label->fontSize = 50;
  label->minFontSize = 30;
  // An entry holds the image, its normal colour and its safe colour; the normal one is what the
  // image returns to.
  w.look->recolored.push_back({bar, bar->color, {0, 0.45f, 0.7f, 1}});
  w.look->safeOnly.emplace_back(outline);
  w.look->textRoot = root;

  engine::Accessibility::SetColorBlindSafe(true);
  engine::Accessibility::SetLargerText(true);
  w.world.Frames(2);
  EXPECT_EQ(bar->color, glm::vec4(0, 0.45f, 0.7f, 1));
  EXPECT_TRUE(outline->ActiveSelf());
  // Both sizes grow by 1.2, 50 to 60 and 30 to 36. Two frames have run, so scaling once per frame
  // would show 72 here.
  EXPECT_FLOAT_EQ(label->fontSize, 60);
  EXPECT_FLOAT_EQ(label->minFontSize, 36);

  engine::Accessibility::SetColorBlindSafe(false);
  engine::Accessibility::SetLargerText(false);
  w.world.Frames(1);
  EXPECT_EQ(bar->color, glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(outline->ActiveSelf());
  // The tolerance leaves room for float rounding in undoing the scale; the colour above has its
  // normal value stored and must match exactly.
  EXPECT_NEAR(label->fontSize, 50, 1e-4f);
  EXPECT_NEAR(label->minFontSize, 30, 1e-4f);
}
