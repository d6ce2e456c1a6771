// The boss's animation events: each step of its walk and its roar.
#include "engine/audio/AudioSource.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "presentation/hud/UIManager.h"
#include "tests/support/EnemyWorld.h"

using namespace enemytest;

namespace {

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
      const glm::quat rest = camera.LocalRotation();
      engine::SceneObject& hole = *b.boss->bossWalkHoleCollider;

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
