// The play screen in a window wider than tall: the obstacle and power-up blocks at the sides
// leave the gates and the guards on the wall in view and stay in the safe area; turning the
// window back gives every piece its portrait place, also when the left-handed mirror was put on
// or taken off in between.
#include <string>
#include <vector>

#include "engine/platform/Accessibility.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect2D.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/AllyBase.h"
#include "game/guards/Guard.h"
#include "presentation/hud/LandscapeLayout.h"
#include "tests/scenes/GameHarness.h"

namespace {

using engine::ui::Rect2D;
using engine::ui::RectTransform;
using scenetest::Game;
using VellTemplate::LandscapeLayout;

// One window to test. Insets default to zero, so a shape listed without them is checked against
// its whole window.
struct Shape {
  const char* name;
  glm::vec2 window;
  glm::vec4 insets{0};  // top, right, bottom, left
};

const Shape kWide[] = {
    {"1920x1080", {1920, 1080}},
    {"1280x720", {1280, 720}},
    {"2340x1080 with a notch at each side", {2340, 1080}, {0, 132, 0, 132}},
};

// Sets the window and insets before the first frames, so the scene is first laid out in that
// shape. It then starts the level and waits 3.5 seconds before the caller measures.
void Play(Game& game, glm::vec2 window, glm::vec4 insets = glm::vec4(0)) {
  engine::Input::SetWindowSize(window);
  engine::Input::SetSafeInsets(insets);
  game.Frames(2);
  game.Click("OnPressStart");
  game.Seconds(3.5);
}

// Projects the gates and guards to window points through the main camera. A missing camera, base
// or gate adds no point instead of failing, so the caller has to check the count.
std::vector<glm::vec2> GatesAndGuards(Game& game) {
  const engine::Camera* camera = engine::Camera::Main();
  std::vector<glm::vec2> points;
  if (!camera) return points;
  const auto add = [&](glm::vec3 world) { points.emplace_back(camera->WorldToScreenPoint(world)); };
  if (auto* base = game.Find<AllyBase>())
    for (const auto& gate : {base->leftGate, base->rightGate})
      if (gate) add(gate->transform.Position());
  // Three heights per guard, from near the feet to the head, so a block covering only part of the
  // body is caught.
  for (const Guard* guard : game.engine->FindComponents<Guard>())
    for (float up : {0.2f, 1.0f, 1.8f}) add(guard->GetTransform().Position() + glm::vec3(0, up, 0));
  return points;
}

TEST(LandscapeLayout, TheSideBlocksLeaveTheGatesAndGuardsInViewInsideTheSafeArea) {
  for (const Shape& shape : kWide) {
    SCOPED_TRACE(shape.name);
    // The saved level must be in place before Game is built.
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt("level", 12);
    Game game;
    Play(game, shape.window, shape.insets);
    auto* layout = game.Find<LandscapeLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->IsLandscape());
    const std::vector<glm::vec2> points = GatesAndGuards(game);
    // Two gates and three heights of one guard make 5. Without this check an empty list would pass
    // the cover test below.
    ASSERT_GE(points.size(), 5u) << "two gates and a guard";
    // With the notched shape this is x 132, y 0, width 2340 - 132 - 132 = 2076 and height 1080.
    const Rect2D safe{shape.insets.w, shape.insets.x, shape.window.x - shape.insets.w - shape.insets.y,
                      shape.window.y - shape.insets.x - shape.insets.z};
    for (const LandscapeLayout::Move& move : layout->moves) {
      ASSERT_TRUE(move.rect);
      if (!move.rect->GetSceneObject().ActiveInHierarchy()) continue;
      const Rect2D r = move.rect->ScreenRect();
      const std::string name = move.rect->GetSceneObject().Name();
      // One pixel of slack on each side absorbs rounding.
      EXPECT_TRUE(r.x >= safe.x - 1 && r.Max().x <= safe.Max().x + 1 && r.y >= safe.y - 1 && r.Max().y <= safe.Max().y + 1)
          << name << " leaves the safe area";
      for (const glm::vec2 p : points) EXPECT_FALSE(r.Contains(p)) << name << " covers (" << p.x << ", " << p.y << ")";
    }
  }
}

struct Placement {
  glm::vec2 anchorMin, anchorMax, position;
  // Compares floats exactly, so a turn and back may not leave even a tiny drift.
  bool operator==(const Placement&) const = default;
};

// Keeps the order of the moves, so two lists compare piece by piece. Every move must have its
// rectangle.
std::vector<Placement> Placements(const LandscapeLayout& layout) {
  std::vector<Placement> all;
  for (const LandscapeLayout::Move& move : layout.moves)
    all.push_back({move.rect->anchorMin, move.rect->anchorMax, move.rect->anchoredPosition});
  return all;
}

// Flips each placement left to right: anchors 0 to 0.25 become 0.75 to 1, and an x of 10 becomes
// -10. The old minimum is kept aside because it is overwritten before the maximum needs it.
std::vector<Placement> Mirrored(std::vector<Placement> all) {
  for (Placement& p : all) {
    const float min = p.anchorMin.x;
    p.anchorMin.x = 1 - p.anchorMax.x;
    p.anchorMax.x = 1 - min;
    p.position.x = -p.position.x;
  }
  return all;
}

// Turns and mirrors in every order come back to the placements they started from.
TEST(LandscapeLayout, TurningBackGivesThePortraitPlacesWhateverTheMirrorDidInBetween) {
  engine::Prefs::DeleteAll();
  engine::Prefs::SetInt("level", 12);
  Game game;
  Play(game, {540, 960});
  auto* layout = game.Find<LandscapeLayout>();
  ASSERT_NE(layout, nullptr);
  ASSERT_FALSE(layout->IsLandscape());
  const std::vector<Placement> portrait = Placements(*layout);
  const auto turn = [&](glm::vec2 window) {
    engine::Input::SetWindowSize(window);
    // The new shape is given one frame to take effect before placements are read.
    game.Frames(1);
  };
  const auto hand = [&](bool left) {
    engine::Accessibility::SetLeftHanded(left);
    game.Frames(1);
  };
  turn({1920, 1080});
  const std::vector<Placement> wide = Placements(*layout);
  // If both shapes had equal placements, the comparisons below would prove nothing.
  EXPECT_NE(wide, portrait);
  hand(true);
  EXPECT_EQ(Placements(*layout), Mirrored(wide)) << "the mirror of the wide places";
  // The mirror was put on while wide, yet must carry over to the portrait places.
  turn({540, 960});
  EXPECT_EQ(Placements(*layout), Mirrored(portrait)) << "the mirror of the portrait places";
  turn({1920, 1080});
  hand(false);
  EXPECT_EQ(Placements(*layout), wide);
  turn({540, 960});
  EXPECT_EQ(Placements(*layout), portrait);
  engine::Accessibility::Reset();
}

}  // namespace
