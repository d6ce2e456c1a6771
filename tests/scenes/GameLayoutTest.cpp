// The battlefield's layout as the player's camera sees it: what the player must read and press
// lies between the HUD's bars, the ditch rows are laid out as the data lists them, and the
// castle's gate wings are the ones that swing when the base falls.
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/EnemySpawner.h"
#include "game/guards/Guard.h"
#include "game/obstacles/Ditch.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "scenes/DataNode.h"
#include "tests/scenes/GameHarness.h"

namespace {

using scenetest::Game;

engine::ui::Rect2D ScreenRectOf(const Game& game, const std::string& name) {
  engine::SceneObject* object = game.engine->FindObject(name);
  if (!object) ADD_FAILURE() << "no " << name;
  return object ? engine::ui::RectTransform::Of(*object).ScreenRect() : engine::ui::Rect2D{};
}

glm::vec2 Screen(glm::vec3 world) { return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(world)); }

// The window rectangle covered by a spot's square of ground.
engine::ui::Rect2D SpotOnScreen(const Ditch& ditch) {
  const engine::Transform& t = ditch.GetTransform();
  const glm::vec3 c = t.Position();
  const glm::vec3 half = t.LocalScale() * 0.5f;
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (float dx : {-half.x, half.x})
    for (float dz : {-half.z, half.z}) {
      const glm::vec2 p = Screen(c + glm::vec3(dx, 0, dz));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// How far an angle is from another, in degrees, whichever way round the circle.
float AngleBetween(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

bool Overlap(const engine::ui::Rect2D& a, const engine::ui::Rect2D& b) {
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

TEST(GameLayout, TheBattleViewShowsSpotsGuardsAndSpawnLineBetweenTheHudBars) {
  engine::Prefs::DeleteAll();
  Game game;
  game.Frames(2);
  ASSERT_NE(engine::Camera::Main(), nullptr);
  const float width = 540;
  const float top = ScreenRectOf(game, "UIManager.levelText").Max().y;
  const float bottom = ScreenRectOf(game, "Energy.bar").y;
  ASSERT_LT(top, bottom);

  // The lesson's cards hide none of the ground it asks the player to press; the energy card,
  // shown while enemies walk in, keeps below the field and above the energy bar.
  const engine::ui::Rect2D ditchCard = ScreenRectOf(game, "ditchTutorialText");
  const engine::ui::Rect2D energyCard = ScreenRectOf(game, "energyTutorialText");
  EXPECT_LT(energyCard.Max().y, bottom);
  const std::vector<Ditch*> spots = game.engine->FindComponents<Ditch>();
  ASSERT_FALSE(spots.empty());
  for (const Ditch* spot : spots) {
    const engine::ui::Rect2D r = SpotOnScreen(*spot);
    const std::string name = spot->GetSceneObject().Name();
    EXPECT_GE(r.x, 0) << name;
    EXPECT_LE(r.Max().x, width) << name;
    EXPECT_GE(r.y, top) << name;
    EXPECT_LE(r.Max().y, bottom) << name;
    EXPECT_FALSE(Overlap(r, ditchCard)) << name << " is under the lesson's digging card";
    EXPECT_GT(energyCard.y, r.Max().y) << name << " is not above the lesson's energy card";
  }

  // Every guard of the roster, taken or not, stands in view above the energy bar.
  const std::vector<Guard*> guards = game.engine->FindComponents<Guard>(true);
  ASSERT_EQ(guards.size(), 5u);
  for (const Guard* guard : guards) {
    const glm::vec3 feet = guard->GetTransform().Position();
    const std::string name = guard->GetSceneObject().Name();
    for (float side : {-0.5f, 0.5f}) {
      const glm::vec2 p = Screen(feet + glm::vec3(side, 0, 0));
      EXPECT_GT(p.x, 0) << name;
      EXPECT_LT(p.x, width) << name;
    }
    EXPECT_LT(Screen(feet).y, bottom) << name;
    EXPECT_GT(Screen(feet + glm::vec3(0, 2, 0)).y, top) << name;
  }

  // Enemies come into play inside the window, across the whole spawn line.
  const glm::vec3 line = VellTemplate::LevelManager::instance->levelData->enemySpawner->GetTransform().Position();
  for (float u : {-EnemySpawner::kSpawnHalfWidth, EnemySpawner::kSpawnHalfWidth}) {
    const glm::vec2 p = Screen(line + glm::vec3(u, 0, 0));
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, width);
    EXPECT_GT(p.y, 0);
  }

  // Halfway along the walk, a body of an enemy's height is readable on a phone.
  const glm::vec3 middle(0, 0, line.z * 0.5f);
  EXPECT_GT(Screen(middle).y - Screen(middle + glm::vec3(0, 2, 0)).y, 40);
}

// The new-enemy screen lists only the obstacles that stop that enemy, as one centred row.
TEST(GameLayout, TheNewEnemyScreenCentresTheObstaclesThatStopIt) {
  engine::Prefs::DeleteAll();
  engine::Prefs::SetInt("level", 3);
  Game game;
  game.Frames(2);
  game.Click("OnPressStart");
  ASSERT_TRUE(VellTemplate::LevelManager::instance->Invoke("ArrangeUnlockedEnemy", {}));
  game.Frames(2);
  const engine::ui::Rect2D window = ScreenRectOf(game, "unlockedEnemyPanel.window");
  std::vector<engine::ui::Rect2D> cards;
  for (const char* type : {"Freeze", "SandBag", "RazorWire", "Ditch"})  // left to right
    if (game.Shown(std::string("affectedObstacleCards.") + type))
      cards.push_back(ScreenRectOf(game, std::string("affectedObstacleCards.") + type));
  ASSERT_EQ(cards.size(), 3u);  // the zombie walks through razor wire
  const float middle = window.x + window.width * 0.5f;
  EXPECT_NEAR((cards.front().x + cards.back().Max().x) * 0.5f, middle, 0.5f);
  for (std::size_t i = 1; i < cards.size(); ++i) {
    EXPECT_FALSE(Overlap(cards[i - 1], cards[i]));
    EXPECT_NEAR(cards[i].x - cards[i - 1].Max().x, cards[1].x - cards[0].Max().x, 0.5f) << "uneven gap before card " << i;
  }
}

struct GridCase {
  const char* grid;
  std::vector<glm::vec2> centers;  // x, z in creation order
  const char* reported;            // a data path that must be reported, or nullptr
};

TEST(GameLayout, DitchRowsAreCentredOnTheOriginAndHoldTheListedCounts) {
  const GridCase cases[] = {
      {R"({"origin": [1, 0, 10], "columns": [1, 3], "spacing": 2, "size": 1.5})",
       {{1, 10}, {-1, 12}, {1, 12}, {3, 12}},
       nullptr},
      {R"({"origin": [0, 0, 6], "columns": 2, "rows": 2, "spacing": 4})", {{-2, 6}, {2, 6}, {-2, 10}, {2, 10}}, nullptr},
      {R"({"origin": [0, 0, 6], "columns": [2, 1], "rows": 5, "spacing": 4})",
       {{-2, 6}, {2, 6}, {0, 10}},
       "test.json: /ditches/grid/rows"},
      {R"({"columns": [2, 0]})", {}, "test.json: /ditches/grid:"},
      {R"({"columns": []})", {}, "test.json: /ditches/grid:"},
      {R"({"columns": 1, "rows": 2000000000})", {}, "test.json: /ditches/grid:"},
  };
  for (const GridCase& c : cases) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::DeleteAll();
    VellTemplate::GameManager::sceneLevel.reset();
    const std::string text = std::string(R"({"ditches": {"grid": )") + c.grid + "}}";
    engine::Engine engine;
    engine::Input::Install(engine);
    engine.Scenes().Register(kGameSceneIndex, "Game",
                             [&text](engine::Scene& scene) { BuildGameScene(scene, *DataNode::Parse(text, "test.json")); });
    ASSERT_TRUE(engine.Scenes().LoadSceneNow(kGameSceneIndex));
    engine.Frame(scenetest::kFrame);

    const std::vector<Ditch*> spots = engine.FindComponents<Ditch>();
    ASSERT_EQ(spots.size(), c.centers.size()) << c.grid;
    for (std::size_t i = 0; i < spots.size(); ++i) {
      const glm::vec3 at = spots[i]->GetTransform().Position();
      EXPECT_NEAR(at.x, c.centers[i].x, 1e-4f) << c.grid << " spot " << i;
      EXPECT_NEAR(at.z, c.centers[i].y, 1e-4f) << c.grid << " spot " << i;
    }
    if (c.reported) {
      EXPECT_GT(engine::Log::Count(c.reported), 0) << c.grid;
    }
    engine::Input::Reset();
  }
}

TEST(GameLayout, AFallenBaseSwingsTheCastlesGateWingsOpen) {
  engine::Prefs::DeleteAll();
  Game game;
  game.Frames(2);
  game.Click("OnPressStart");
  AllyBase* base = game.Find<AllyBase>();
  ASSERT_NE(base, nullptr);
  ASSERT_TRUE(base->leftGate && base->rightGate);
  EXPECT_EQ(base->leftGate->Name(), "allyBase.gateLeft");
  EXPECT_EQ(base->rightGate->Name(), "allyBase.gateRight");
  // The wings belong to the castle's model, not to the gate volumes.
  EXPECT_NE(base->leftGate->transform.Parent(), &base->GetTransform());
  base->GetDestroyed();
  game.Seconds(AllyBase::kGateOpenDuration + 0.2);
  EXPECT_LT(AngleBetween(base->leftGate->transform.LocalEulerAngles().y, AllyBase::kGateOpenAngle), 0.5f);
  EXPECT_LT(AngleBetween(base->rightGate->transform.LocalEulerAngles().y, -AllyBase::kGateOpenAngle), 0.5f);
}

}  // namespace
