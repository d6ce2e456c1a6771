// The start screen's row of the kinds a level brings, at the window shapes the game runs at: a
// level with six kinds keeps every card whole inside the safe area, the cards evenly spaced and
// centred, shrunk only where the row at full size is too wide, and laid out again when the
// window turns.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Rect2D.h"
#include "engine/ui/RectTransform.h"
#include "game/state/EnemyPreview.h"
#include "tests/scenes/GameHarness.h"

namespace {

using engine::ui::Rect2D;
using engine::ui::RectTransform;
using scenetest::Game;
using VellTemplate::EnemyPreview;

constexpr int kSixKindLevel = 26;
constexpr float kSlack = 1;  // pixels of rounding

struct Shape {
  const char* name;
  glm::vec2 window;
  glm::vec4 insets{0};       // top, right, bottom, left
  bool shrinks;              // the row at full size is wider than the safe area
  glm::vec2 before{0};       // a size the window had when the strip was first laid out
};

const Shape kShapes[] = {
    {"540x960", {540, 960}, {}, true},
    {"720x1280", {720, 1280}, {}, true},
    {"1080x1920", {1080, 1920}, {}, true},
    {"360x800", {360, 800}, {}, true},
    {"1920x1080", {1920, 1080}, {}, false},
    {"landscape with a notch at each side", {2340, 1080}, {0, 132, 0, 132}, false},
    {"turned from landscape to 540x960", {540, 960}, {}, true, {1920, 1080}},
};

// What a card draws: its plate and the badges on its edges.
Rect2D Drawn(engine::SceneObject& card) {
  Rect2D r = RectTransform::Of(card).ScreenRect();
  for (engine::Transform* child : card.transform.Children()) {
    if (!child->GetSceneObject().ActiveInHierarchy()) continue;
    const Rect2D c = RectTransform::Of(child->GetSceneObject()).ScreenRect();
    const glm::vec2 lo = glm::min(r.Min(), c.Min()), hi = glm::max(r.Max(), c.Max());
    r = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  return r;
}

TEST(EnemyPreviewLayout, SixCardsStayWholeAndEvenlySpacedAtEveryWindowShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt("level", kSixKindLevel);
    Game game;
    engine::Input::SetWindowSize(shape.before != glm::vec2(0) ? shape.before : shape.window);
    engine::Input::SetSafeInsets(shape.insets);
    game.Frames(2);
    engine::Input::SetWindowSize(shape.window);
    game.Frames(1);
    auto* preview = game.Find<EnemyPreview>();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Entries().size(), 6u);
    EXPECT_EQ(preview->CardScale() < 1, shape.shrinks) << "scale " << preview->CardScale();

    const Rect2D safe{shape.insets.w, shape.insets.x, shape.window.x - shape.insets.w - shape.insets.y,
                      shape.window.y - shape.insets.x - shape.insets.z};
    std::vector<Rect2D> cards;
    for (const EnemyPreview::Card& card : preview->cards) {
      ASSERT_TRUE(card.self);
      if (card.self->ActiveInHierarchy()) cards.push_back(Drawn(*card.self));
    }
    ASSERT_EQ(cards.size(), 6u);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const Rect2D& c = cards[i];
      EXPECT_TRUE(c.x >= safe.x - kSlack && c.Max().x <= safe.Max().x + kSlack && c.y >= safe.y - kSlack &&
                  c.Max().y <= safe.Max().y + kSlack)
          << "card " << i << " at x " << c.x << " to " << c.Max().x << " leaves the safe area " << safe.x << " to "
          << safe.Max().x;
      if (i == 0) continue;
      EXPECT_NEAR(c.y, cards[0].y, kSlack) << "card " << i << " is out of the row";
      const float gap = c.x - cards[i - 1].Max().x;
      const float firstGap = cards[1].x - cards[0].Max().x;
      EXPECT_GT(gap, 0) << "card " << i << " touches the one before";
      EXPECT_NEAR(gap, firstGap, kSlack) << "card " << i << " is spaced unlike the others";
    }
    const float middle = (cards.front().x + cards.back().Max().x) / 2;
    EXPECT_NEAR(middle, safe.x + safe.width / 2, kSlack) << "the row is off the middle";
  }
}

}  // namespace
