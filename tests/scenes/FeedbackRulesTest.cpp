// Feedback shows what the rules did and changes none of it: the same seed and the same play give
// the same kills, coins, positions and random sequence with the feedback in the scene or taken
// out, while the run with it did show rewards, shakes, bursts and the castle's bar.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/Prefs.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/Enemy.h"
#include "game/guards/Guard.h"
#include "game/obstacles/Ditch.h"
#include "game/state/LevelManager.h"
#include "presentation/feedback/FeedbackManager.h"
#include "presentation/hud/UIManager.h"
#include "tests/scenes/GameHarness.h"

namespace {

using VellTemplate::FeedbackManager;

struct Outcome {
  int kills = 0;
  float money = 0;
  float gates = 0;
  std::vector<glm::vec3> enemies;
  std::uint32_t nextRandom = 0;
  // What the feedback showed along the way.
  int rewardsSeen = 0, shakes = 0, bursts = 0;
  float barShare = 1;
};

Outcome Play(bool withFeedback) {
  engine::Prefs::DeleteAll();
  engine::Prefs::SetInt("level", 3);
  engine::Random::Seed(11);
  scenetest::Game game;
  game.Frames(2);
  if (!withFeedback) engine::Destroy(&FeedbackManager::instance->GetSceneObject());
  game.Frames();  // the same frames either way: the destruction takes effect at the frame's end
  EXPECT_EQ(FeedbackManager::instance != nullptr, withFeedback);
  game.Click("OnPressStart");
  // No guard: the enemies reach the gates. Spots dug on the road catch a few on the way.
  for (Guard* guard : game.engine->FindComponents<Guard>()) guard->Die();
  Outcome out;
  for (int second = 0; second < 45; ++second) {
    if (second == 8)
      for (Ditch* ditch : game.engine->FindComponents<Ditch>()) ditch->Dig();
    game.Seconds(1);
    if (const FeedbackManager* feedback = FeedbackManager::instance) {
      out.rewardsSeen += feedback->rewards->ShownNumbers();
      out.bursts += feedback->effects->Alive(VellTemplate::FieldEffect::DigDust) +
                    feedback->effects->Alive(VellTemplate::FieldEffect::Splash);
    }
  }
  out.kills = VellTemplate::LevelManager::instance->KilledEnemyAmount();
  out.money = UpgradeManager::Instance->money;
  out.gates = game.Find<AllyBase>()->health;
  for (const Enemy* enemy : game.engine->FindComponents<Enemy>()) out.enemies.push_back(enemy->GetTransform().Position());
  if (const FeedbackManager* feedback = FeedbackManager::instance) {
    out.shakes = feedback->ShakesAsked();
    out.barShare = feedback->castleBar->Share();
  }
  out.nextRandom = engine::Random::Next();
  return out;
}

TEST(Feedback, ChangesNoRuleOfTheGame) {
  const Outcome shown = Play(true);
  const Outcome bare = Play(false);
  EXPECT_GT(shown.kills, 2) << "the run must have falls to show";
  EXPECT_EQ(shown.kills, bare.kills);
  EXPECT_EQ(shown.money, bare.money);
  EXPECT_LT(shown.gates, 5) << "the run must have hits on the gates to show";
  EXPECT_EQ(shown.gates, bare.gates);
  ASSERT_EQ(shown.enemies.size(), bare.enemies.size());
  for (std::size_t i = 0; i < shown.enemies.size(); ++i) EXPECT_EQ(shown.enemies[i], bare.enemies[i]) << "enemy " << i;
  EXPECT_EQ(shown.nextRandom, bare.nextRandom) << "the game's random sequence moved";

  EXPECT_GT(shown.rewardsSeen, 0);
  EXPECT_GT(shown.shakes, 0);
  EXPECT_GT(shown.bursts, 0);
  EXPECT_FLOAT_EQ(shown.barShare, shown.gates / 5);
}

TEST(Feedback, EveryTapOfAButtonAnswersWithALightHapticWhereVibrationIsOn) {
  engine::Prefs::DeleteAll();
  engine::Prefs::SetInt("level", 3);
  scenetest::Game game;
  game.Frames(2);
  auto* ui = VellTemplate::UIManager::_uiManager;
  ASSERT_NE(ui, nullptr);
  game.Click("OnPressStart");
  game.Seconds(1);
  ui->isVibrationOn = false;
  engine::Haptics::Clear();
  game.Click("OnClick_GameSpeed");
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::LightImpact), 0u);
  ui->isVibrationOn = true;
  // One bound to its handler by the HUD's builder, one the panel binds itself.
  game.Click("OnClick_GameSpeed");
  game.Click("restartButtonRect");
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::LightImpact), 2u);
}

}  // namespace
