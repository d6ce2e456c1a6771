// The boss's animation events: each step of its walk and its roar.
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "presentation/hud/UIManager.h"
#include "tests/support/EnemyWorld.h"

using namespace enemytest;

namespace {

// Builds a fresh level with a HUD and a boss for one pair of settings. The order in the
// constructor matters: the HUD exists and has run a frame before its flags are set, and the boss
// is spawned last. The test then takes the boss from the back of the enemy list, and the haptics
// are cleared so that counts start at zero with the step under test.
struct BossWorld {
  EnemyWorld w{{.boss = true}};
  VellTemplate::UIManager* ui = nullptr;
  Enemy* boss = nullptr;

  BossWorld(bool sound, bool vibration) {
    ui = w.engine->Scenes().ActiveScene()->CreateObject("UIManager")->AddComponent<VellTemplate::UIManager>();
    w.Frames(1);  // the HUD reads its settings: set them after
    ui->isSoundOn = sound;
    ui->isVibrationOn = vibration;
    w.spawner->SpawnBoss();
    boss = w.level->enemyList.back().Get();
    engine::Haptics::Clear();
  }
};

}  // namespace

TEST(BossEvents, EachStepShakesTheCameraOpensAHoleUnderThatFootAndSoundsAsTheSettingsSay) {
  for (bool sound : {true, false}) {
    for (bool vibration : {true, false}) {
      BossWorld b(sound, vibration);
      ASSERT_TRUE(b.boss && b.boss->isBoss);
      engine::Transform& camera = b.w.camera->GetTransform();
      engine::SceneObject& hole = *b.boss->bossWalkHoleCollider;
      b.w.Seconds(VellTemplate::CameraManager::kBossViewMoveDuration + 0.1);  // the boss view has turned to it
      // Read only after the turn has ended. A rest pose taken during the turn would differ from
      // later frames anyway, and the shake check below would pass without a shake.
      const glm::quat rest = camera.LocalRotation();

      b.boss->BossWalkEvent(-0.4f);
      EXPECT_TRUE(hole.ActiveSelf()) << "the hole opens at once";
      EXPECT_FLOAT_EQ(hole.transform.LocalPosition().x, -0.4f) << "under the stepping foot";
      EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::MediumImpact), vibration ? 1u : 0u);
      EXPECT_EQ(b.boss->bossFootstepAudioSource->IsPlaying(), sound) << "sound " << sound;
      b.w.Frames(3);
      EXPECT_NE(camera.LocalRotation(), rest) << "the camera shakes";
      b.w.Seconds(0.2);  // the hole stays open 0.15 s
      EXPECT_FALSE(hole.ActiveSelf()) << "and closes again";
      b.w.Seconds(0.3);
      // Compared as angles in radians within 1e-3, because the shake has to come back to the rest
      // pose only up to rounding.
      EXPECT_TRUE(glm::all(glm::epsilonEqual(glm::eulerAngles(camera.LocalRotation()), glm::eulerAngles(rest), 1e-3f)))
          << "the shake ends where it began";
    }
  }
}

TEST(BossEvents, TheRoarGrowlsOnlyWithSoundOn) {
  for (bool sound : {true, false}) {
    BossWorld b(sound, false);
    b.boss->RoarEvent();
    EXPECT_EQ(b.boss->bossGrowlAudioSource->IsPlaying(), sound);
  }
}

// A step shakes through the camera's one shake: in the boss view and after it, with its own
// strength; during a stronger shake it adds nothing; while the camera turns between views or
// under reduced motion it shakes nothing; shown or not, it draws nothing from the game's random
// sequence.
TEST(BossEvents, AStepShakesOnlyThroughTheCamerasOneShake) {
  enum class Before { BossView, BattleView, StrongerShake, Turning, ReducedMotion };
  const struct {
    const char* name;
    Before before;
    bool shakes;
  } kCases[] = {
      {"in the boss view", Before::BossView, true},
      {"back in the battle view", Before::BattleView, true},
      {"during the lava rock's shake", Before::StrongerShake, false},
      {"while the camera turns back to the battle", Before::Turning, false},
      {"under reduced motion", Before::ReducedMotion, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    BossWorld b(false, false);
    VellTemplate::CameraManager& camera = *b.w.camera;
    b.w.Seconds(VellTemplate::CameraManager::kBossViewMoveDuration + 0.1);
    ASSERT_TRUE(camera.isBossViewActive);
    // Three cases leave the boss view here. The next wait lets two of them finish the move, while
    // Turning skips it, so that its step falls in the middle of the turn. The reduced motion case
    // stays in the boss view.
    if (c.before != Before::BossView && c.before != Before::ReducedMotion) camera.ActivateInitialView();
    if (c.before == Before::BattleView || c.before == Before::StrongerShake)
      b.w.Seconds(VellTemplate::CameraManager::kViewMoveDuration + 0.1);
    if (c.before == Before::StrongerShake) {
      camera.LavaRockShake();
      b.w.Frames(1);
      // A step's own strength is 1, so the running shake must still be above 1 or this case would
      // not test a stronger one.
      ASSERT_GT(camera.RemainingShake(), 1);
    }
    if (c.before == Before::ReducedMotion) engine::Accessibility::SetReducedMotion(true);
    const float left = camera.RemainingShake();
    const glm::quat before = camera.GetTransform().LocalRotation();
    // A view turn or a running shake may already hold tweens, so the step is judged by the change
    // in the count and not by the count itself.
    const std::size_t tweens = engine::Tweens::ActiveCount();
    const std::uint32_t seed = engine::Random::CurrentSeed();
    // Seeding with the current seed fixes a known start. The first number drawn after the step
    // must equal the first one drawn after seeding again; a draw inside the step would shift the
    // sequence.
    engine::Random::Seed(seed);
    b.boss->BossWalkEvent(0.4f);
    const std::uint32_t drawnAfterStep = engine::Random::Next();
    engine::Random::Seed(seed);
    EXPECT_EQ(drawnAfterStep, engine::Random::Next()) << "the step moved the game's random sequence";

    EXPECT_EQ(engine::Tweens::ActiveCount(), tweens + (c.shakes ? 1 : 0)) << "tweens running at once";
    if (c.shakes) {
      EXPECT_FLOAT_EQ(camera.RemainingShake(), 1) << "the step's own strength";
      b.w.Frames(3);
      EXPECT_NE(camera.GetTransform().LocalRotation(), before);
    } else {
      EXPECT_FLOAT_EQ(camera.RemainingShake(), left) << "the running shake goes on as it was";
    }
    // Stillness is checked only here, since in the other two cases without a step shake the camera
    // is moving for its own reasons.
    if (c.before == Before::ReducedMotion) {
      b.w.Frames(3);
      EXPECT_EQ(camera.GetTransform().LocalRotation(), before) << "the camera stays still";
    }
    // The setting is global and would carry over into the next case's world.
    engine::Accessibility::Reset();
  }
}
