// Thirty enemies shattering at once: the mix stays within its voice budget, and nothing sounds
// with the game's sound off.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/Enemy.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundMixer.h"
#include "tests/support/EnemyWorld.h"

using VellTemplate::SoundManager;
using VellTemplate::SoundMixer;

namespace {

struct Crowd {
  enemytest::EnemyWorld world{[] {
    enemytest::Options o;
    o.poolCapacity = 30;
    return o;
  }()};
  std::vector<Enemy*> enemies;

  explicit Crowd(bool soundOn) {
    engine::Prefs::SetInt("isSoundOn", soundOn ? 1 : 0);
    engine::Scene& scene = *world.engine->Scenes().ActiveScene();
    scene.CreateObject("UIManager")->AddComponent<VellTemplate::UIManager>();
    scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
    for (int i = 0; i < 30; ++i) enemies.push_back(world.Spawn({-9.0f + 0.6f * i, 0, 20}));
    world.Frames(2);
  }
  std::size_t Voices() { return world.engine->Service<engine::AudioSystem>().Backend().VoiceCount(); }
  // What a shatter shows: the enemy's shatter sound object.
  void Shatter(Enemy* enemy) { enemy->iceShatterAudioSource->GetSceneObject().SetActive(true); }
};

}  // namespace

TEST(CrowdMix, ThirtyShattersInOneFrameStartOneVoice) {
  Crowd crowd(true);
  ASSERT_TRUE(crowd.enemies.front()->iceShatterAudioSource);
  const std::size_t before = crowd.Voices();
  for (Enemy* enemy : crowd.enemies) {
    crowd.Shatter(enemy);
    enemy->GetShot(enemy->maxHealth);
  }
  const std::int64_t frame = engine::Time::FrameCount();
  EXPECT_EQ(SoundManager::instance->Mixer().StartedInFrame(frame), 1u);
  EXPECT_EQ(SoundManager::instance->Mixer().RefusedInFrame(frame), 29u);
  crowd.world.Frames(1);
  EXPECT_EQ(crowd.Voices() - before, 1u);
}

TEST(CrowdMix, ShattersInARowStayWithinTheLimitOfOneSound) {
  Crowd crowd(true);
  std::size_t most = 0;
  for (Enemy* enemy : crowd.enemies) {
    crowd.Shatter(enemy);
    crowd.world.Frames(1);
    most = std::max(most, crowd.Voices());
  }
  EXPECT_EQ(most, SoundMixer::kVoicesPerSound);
}

TEST(CrowdMix, NothingSoundsWithSoundOff) {
  Crowd crowd(false);
  for (Enemy* enemy : crowd.enemies) {
    crowd.Shatter(enemy);
    enemy->GetShot(enemy->maxHealth);
  }
  crowd.world.Frames(30);
  EXPECT_EQ(crowd.Voices(), 0u);
}
