// Thirty enemies shattering at once: the mix stays within its voice budget, and nothing sounds
// with the game's sound off.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/Enemy.h"
#include "art/sounds/Sounds.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundMixer.h"
#include "tests/support/EnemyWorld.h"

using VellTemplate::SoundManager;
using VellTemplate::SoundMixer;

namespace {

struct Crowd {
  // The pool is given room for exactly the 30 enemies spawned in the constructor. The lambda is
  // called on the spot, so the options are set before the world is built from them.
  enemytest::EnemyWorld world{[] {
    enemytest::Options o;
    o.poolCapacity = 30;
    return o;
  }()};
  std::vector<Enemy*> enemies;

  explicit Crowd(bool soundOn) {
    // The preference is stored before the UIManager is created, because that is where the
    // manager's sound flag comes from.
    engine::Prefs::SetInt("isSoundOn", soundOn ? 1 : 0);
    engine::Scene& scene = *world.engine->Scenes().ActiveScene();
    scene.CreateObject("UIManager")->AddComponent<VellTemplate::UIManager>();
    engine::SceneObject* sounds = scene.CreateObject("SoundManager");
    // The object stays inactive while the component is added and its registry filled, so the
    // manager already has the coin sound when it is activated.
    sounds->SetActive(false);
    auto* manager = sounds->AddComponent<SoundManager>();
    VellTemplate::Sound coin{"coin", art::Sounds::Get("coin")};
    coin.priority = VellTemplate::SoundPriority::Crowd;
    manager->sounds = {coin};
    sounds->SetActive(true);
    // The enemies stand in a row from x = -9 to x = 8.4, 0.6 apart.
    for (int i = 0; i < 30; ++i) enemies.push_back(world.Spawn({-9.0f + 0.6f * i, 0, 20}));
    world.Frames(2);
  }
  std::size_t Voices() { return world.engine->Service<engine::AudioSystem>().Backend().VoiceCount(); }
  // Frozen, then killed: it shatters.
  static void Shatter(Enemy* enemy) {
    enemy->OnActivateFreeze();
    enemy->GetShot(enemy->maxHealth);
  }
};

}  // namespace

// Each kill pays and chimes its coin, each shattered one sounds its shatter: one of each starts.
TEST(CrowdMix, ThirtyShattersInOneFrameStartOneVoiceOfEachSound) {
  Crowd crowd(true);
  // Without this source the kills would only ask for coins, and the totals below would count 30
  // requests instead of 60.
  ASSERT_TRUE(crowd.enemies.front()->iceShatterAudioSource);
  const std::size_t before = crowd.Voices();
  for (Enemy* enemy : crowd.enemies) crowd.Shatter(enemy);
  const std::int64_t frame = engine::Time::FrameCount();
  // Thirty kills ask for two sounds each, 60 requests in all. A clip may start once per frame, so
  // one shatter and one coin start and the other 58 are refused. The frame number must be read
  // before the next Frames call moves it on.
  EXPECT_EQ(SoundManager::instance->Mixer().StartedInFrame(frame), 2u);
  EXPECT_EQ(SoundManager::instance->Mixer().RefusedInFrame(frame), 58u);
  crowd.world.Frames(1);
  EXPECT_EQ(crowd.Voices() - before, 2u);
}

TEST(CrowdMix, ShattersInARowStayWithinTheLimitOfOneSound) {
  Crowd crowd(true);
  // Voices end while others begin, so the peaks are kept. Comparing them for equality shows that
  // the limit is reached as well as never exceeded.
  std::size_t mostShatters = 0, mostVoices = 0;
  for (Enemy* enemy : crowd.enemies) {
    crowd.Shatter(enemy);
    crowd.world.Frames(1);
    mostShatters = std::max(mostShatters, SoundManager::instance->Mixer().VoicesOf("shatter", engine::Time::UnscaledTime()));
    mostVoices = std::max(mostVoices, crowd.Voices());
  }
  EXPECT_EQ(mostShatters, SoundMixer::kVoicesPerSound);
  EXPECT_EQ(mostVoices, 2 * SoundMixer::kVoicesPerSound) << "the shatters and the kills' coins, four of each";
}

TEST(CrowdMix, NothingSoundsWithSoundOff) {
  Crowd crowd(false);
  for (Enemy* enemy : crowd.enemies) crowd.Shatter(enemy);
  // Waiting 30 frames gives a sound that starts late the chance to be noticed.
  crowd.world.Frames(30);
  EXPECT_EQ(crowd.Voices(), 0u);
}
