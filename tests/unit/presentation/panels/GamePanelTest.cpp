// The in-play panel's counting coin display.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/panels/GamePanel.h"
#include "tests/support/SceneWorld.h"

namespace {

// The only reference handed to the panel is coinPanelRect. The text sits two levels below it,
// under the second child, so the order in which the children are made is part of the setup.
struct CoinWorld {
  testsupport::SceneWorld world;
  VellTemplate::GamePanel* panel = nullptr;
  engine::SceneObject* coins = nullptr;
  engine::ui::Text* text = nullptr;

  CoinWorld() {
    panel = world.Make("gamePanel")->AddComponent<VellTemplate::GamePanel>();
    coins = world.Make("coinPanel");
    panel->coinPanelRect = &engine::ui::RectTransform::Of(*coins);
    world.Make("coinPanel.icon", &coins->transform);
    engine::SceneObject* amount = world.Make("coinPanel.amount", &coins->transform);
    text = world.Make("coinText", &amount->transform)->AddComponent<engine::ui::Text>();
  }
  float Scale() const { return coins->transform.LocalScale().x; }
  void Seconds(double s) { testsupport::StepGameSeconds(world.engine, s); }
};

}  // namespace

TEST(GamePanel, TheCoinTextCountsToTheNewAmountWhileThePanelPulses) {
  CoinWorld w;
  w.panel->inGameCurrency = 100;
  w.panel->CountCoinsTo(160);
  // The amount jumps to its target at once and only the text counts up, so code that reads the
  // amount in the meantime already sees 160.
  EXPECT_EQ(w.panel->inGameCurrency, 160) << "the new base at once";
  // This is about the middle of the count, where the text should be near 130. The wide range from
  // 116 to 144 leaves room for frame steps. After the next 0.17 s, 0.32 s in all, both animations
  // must be over.
  w.Seconds(0.15);
  const int halfway = std::stoi(w.text->text);
  EXPECT_GT(halfway, 115);
  EXPECT_LT(halfway, 145);
  EXPECT_NEAR(w.Scale(), 1.2f, 0.03f) << "at the top of its pulse";
  w.Seconds(0.17);
  EXPECT_EQ(w.text->text, "160");
  EXPECT_FLOAT_EQ(w.Scale(), 1.0f) << "back at rest";
}

TEST(GamePanel, ASecondCountStartsFromTheFirstOnesTarget) {
  CoinWorld w;
  w.panel->CountCoinsTo(50);
  w.Seconds(0.1);
  // This call comes while the first pulse still has the panel enlarged. A pulse that took that
  // size for its resting size would leave the scale above 1.
  w.panel->CountCoinsTo(20);
  w.Seconds(0.35);
  EXPECT_EQ(w.text->text, "20");
  EXPECT_FLOAT_EQ(w.Scale(), 1.0f) << "the first pulse landed before the second";
}
