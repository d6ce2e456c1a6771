// Whole levels with the real game scene and nobody playing: with its guards gone the base falls
// to the horde; with every enemy shot as it appears, the level is won.
#include <string>
#include <vector>

#include "engine/navigation/NavObstacle.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/Disease.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/guards/Bullet.h"
#include "game/guards/Guard.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "scenes/GuardsBuilder.h"
#include "tests/scenes/GameHarness.h"

namespace {

using scenetest::Game;
using VellTemplate::LevelManager;


// Level 1 stops for the digging lesson; close it as the player's first dig would.
void FinishTheLessonIfPaused(Game& game) {
  if (engine::Time::TimeScale() != 0) return;
  for (engine::Component* c : game.engine->Components())
    if (c && c->TypeName() == "TutorialManager") c->Invoke("EndDitchTutorial", {});
}

// Frames until `done`, at most `seconds` of game time; `each` runs before every frame.
template <class Done, class Each>
bool RunUntil(Game& game, double seconds, Done done, Each each) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    if (done()) return true;
    each();
    FinishTheLessonIfPaused(game);
    game.Frames(1);
  }
  return done();
}

}  // namespace

TEST(EnemiesLevel, LevelOneWithoutGuardsIsLostAtTheGates) {
  engine::Prefs::DeleteAll();
  Game game;
  game.Frames(2);
  int defeats = 0, victories = 0;
  LevelManager::instance->endGameEvent.Subscribe([&](bool victory) { ++(victory ? victories : defeats); });
  AllyBase* base = game.Find<AllyBase>();
  ASSERT_NE(base, nullptr);
  for (Guard* guard : game.engine->FindComponents<Guard>()) guard->Die();
  ASSERT_TRUE(LevelManager::instance->guards.empty());
  game.Click("OnPressStart");
  ASSERT_TRUE(RunUntil(game, 60, [&] { return base->health <= 0; }, [] {})) << "the horde never took the gates";
  EXPECT_EQ(engine::Log::Count("Gate name= allyBase"), 1u);
  EXPECT_EQ(engine::Log::Count("GetDestroyed"), 1u);
  EXPECT_FALSE(base->GetSceneObject().GetComponent<engine::NavObstacle>()->Enabled());
  EXPECT_TRUE(LevelManager::instance->IsGameEnded());

  game.Seconds(6);
  EXPECT_EQ(defeats, 1) << "Fail runs once";
  EXPECT_EQ(victories, 0);
  EXPECT_TRUE(game.Shown("EndPanel.fail"));
  EXPECT_EQ(engine::Prefs::GetInt("level", 1), 1);
  int behind = 0;
  for (Enemy* e : game.engine->FindComponents<Enemy>())
    if (!e->isDying) behind += e->GetTransform().Position().z < -5;
  EXPECT_GT(behind, 0) << "the living went through the gates";
}

TEST(EnemiesLevel, LevelOneShotAsTheySpawnIsWonAndSaved) {
  engine::Prefs::DeleteAll();
  Game game;
  game.Frames(2);
  int defeats = 0, victories = 0;
  LevelManager::instance->endGameEvent.Subscribe([&](bool victory) { ++(victory ? victories : defeats); });
  game.Click("OnPressStart");
  auto shootEveryone = [] {
    std::vector<engine::Ref<Enemy>> living = LevelManager::instance->enemyList;
    for (const auto& e : living)
      if (e) e->Invoke("GetShot", {engine::Value{100.0}});
  };
  ASSERT_TRUE(RunUntil(game, 120, [] { return LevelManager::instance->IsGameEnded(); }, shootEveryone))
      << "killed " << LevelManager::instance->KilledEnemyAmount();
  EXPECT_EQ(LevelManager::instance->KilledEnemyAmount(), 50) << "the fiftieth kill wins";
  ASSERT_TRUE(RunUntil(game, 4, [] { return engine::Prefs::GetInt("level", 1) == 2; }, shootEveryone));
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(defeats, 0);
  EXPECT_EQ(engine::Log::Count("GetDestroyed"), 0u);
  EXPECT_EQ(game.Find<AllyBase>()->health, 5);
}

namespace {

// Writes down the tag of everything that enters its object's volumes.
class EnterProbe : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override { tags.push_back(other.GetSceneObject().Tag()); }
  std::vector<std::string> tags;
};

}  // namespace

// In the game scene a wound hears the guards' bullets and nothing else: not the bodies and
// wounds of a crowded horde, nor a guard's sensor over it.
TEST(EnemiesLevel, AWoundHearsTheBulletsAndNothingElse) {
  engine::Prefs::DeleteAll();
  Game game;
  game.Frames(2);
  LevelData& data = *LevelManager::instance->levelData;
  data.enemySpawner->StopAllRoutines();
  for (int i = 0; i < 3; ++i) data.enemySpawner->SpawnEnemy();
  game.Frames(2);
  std::vector<Enemy*> horde;
  for (const auto& e : LevelManager::instance->enemyList) horde.push_back(e.Get());
  ASSERT_EQ(horde.size(), 3u);
  const Guard* guard = game.Find<Guard>();
  ASSERT_NE(guard, nullptr);
  const glm::vec3 near = guard->GetTransform().Position() + glm::vec3(0, 0, 3);
  for (std::size_t i = 0; i < horde.size(); ++i) horde[i]->GetTransform().SetPosition(near + glm::vec3(0.3f * i, 0, 0));
  engine::SceneObject* wound = nullptr;
  for (engine::Transform* child : horde[0]->GetTransform().Children())
    if (child->GetSceneObject().Name() == "Disease") wound = &child->GetSceneObject();
  ASSERT_NE(wound, nullptr);
  auto* probe = wound->AddComponent<EnterProbe>();
  game.Frames(3);
  EXPECT_TRUE(probe->tags.empty()) << probe->tags.size() << " things met the wound, the first tagged \""
                                   << (probe->tags.empty() ? "" : probe->tags.front()) << "\"";
  Bullet* bullet = MakeBullet(*game.engine->Scenes().ActiveScene());
  bullet->GetTransform().SetPosition(wound->transform.Position());
  game.Frames(1);
  EXPECT_EQ(probe->tags, std::vector<std::string>{"Bullet"});
  EXPECT_TRUE(wound->GetComponent<Disease>()->bloodExplosion->IsPlaying());
}
