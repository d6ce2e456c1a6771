// Every screen of the game laid out at the phone shapes it meets (tall, taller, tablet, landscape,
// a notch) with the UI's own layout, headless: nothing the player reads or presses sits on
// another piece, leaves the window, or (if pressable) reaches into a notch; every caption keeps
// a readable size and fits its box; the start screen leaves the guards on the wall in view.
// Also the loading screen and the fade out of it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Textures.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasFit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/guards/Guard.h"
#include "game/state/LevelManager.h"
#include "presentation/hud/UIManager.h"
#include "scenes/HudFactory.h"
#include "tests/scenes/GameHarness.h"

namespace {

using engine::SceneObject;
using engine::ui::Rect2D;
using engine::ui::RectTransform;
using scenetest::Game;
using VellTemplate::LevelManager;
using VellTemplate::UIManager;

struct Shape {
  const char* name;
  glm::vec2 window;
  glm::vec4 insets{0};  // top, right, bottom, left
};

const Shape kShapes[] = {
    {"9:16", {1080, 1920}},
    {"9:19.5", {1080, 2340}},
    {"9:19.5 with a notch", {1080, 2340}, {132, 0, 63, 0}},
    {"9:20", {1080, 2400}},
    {"360x800", {360, 800}},
    {"3:4", {1536, 2048}},
    {"16:9", {1920, 1080}},
    {"1280x720", {1280, 720}},
};

// One screen: how to bring it up from a fresh level, and the objects whose direct children are
// its pieces (a card, a button, a bar: what is laid out as one).
struct Screen {
  const char* name;
  int level;
  std::function<void(Game&)> show;
  std::vector<std::string> roots;
};

void Win(Game& game) {
  game.Click("OnPressStart");
  ASSERT_TRUE(LevelManager::instance->Invoke("IncreaseKilledEnemyAmount", {}));
  LevelManager::instance->levelData->requiredEnemyAmount = 1;
  game.Seconds(6);  // the end screen's entrance, its confetti, the count and the popups' waits are over
}

void ShowEverythingOfTheStartScreen(Game& game) {
  // What the start screen shows only sometimes: a level to continue, the best stars, a guard to take.
  for (const char* name : {"OnClick_ContinueLevel", "MainPanel.bestStars", "takeSoldierButtonActive"})
    if (SceneObject* object = game.engine->FindObject(name)) object->SetActive(true);
  game.Frames(1);
}

// The HUD's canvas: every piece of the start, play and end screens, wherever a builder put it.
const std::vector<std::string> kHud{"HudCanvas"};

std::vector<Screen> Screens() {
  return {
      {"start", 1, [](Game& game) { game.Frames(2); }, kHud},
      {"start, everything shown", 1, ShowEverythingOfTheStartScreen, kHud},
      {"the lesson", 1,
       [](Game& game) {
         game.Click("OnPressStart");
         game.Seconds(4.3);
       },
       {"HudCanvas", "TutorialManager"}},
      {"play", 12,
       [](Game& game) {
         game.Click("OnPressStart");
         game.Seconds(3.5);  // the level's preview strip has gone
       },
       kHud},
      {"won", 2, Win, kHud},
      {"lost", 2,
       [](Game& game) {
         game.Click("OnPressStart");
         game.Seconds(3.5);
         ASSERT_TRUE(LevelManager::instance->Invoke("Fail", {}));
         game.Seconds(1.5);
       },
       kHud},
      {"settings", 4,
       [](Game& game) {
         game.Click("settingsButton");
         game.Seconds(1);
       },
       {"settingsPanel.window"}},
      {"not enough coins", 4,
       [](Game& game) {
         game.Click("OnClick_UpgradeSoldiers");
         game.Seconds(1);
       },
       {"upgradePopupPanel.window"}},
      {"rate us", 4,
       [](Game& game) {
         UIManager::_uiManager->ActivateRateUsPopup();
         game.Seconds(1);
       },
       {"rateUsPopup.window"}},
      {"new enemy", 18, Win, {"unlockedEnemyPanel.window"}},
      {"new power-up", 5, Win, {"powerUpUnlockedPanel.window"}},
  };
}

// Shown and not folded away to nothing (a scale of 0 draws nothing).
bool Drawn(const engine::Component* c) {
  if (!c || !c->IsActiveAndEnabled()) return false;
  if (RectTransform::Of(c->GetSceneObject()).Layout().UnitScale() < 0.01f) return false;
  if (auto* image = dynamic_cast<const engine::ui::Image*>(c)) return image->color.a > 0 && image->fillAmount > 0;
  if (auto* text = dynamic_cast<const engine::ui::Text*>(c)) return text->color.a > 0 && !text->text.empty();
  return false;
}

// Visits the object and its active descendants.
void Each(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
  if (!object.ActiveInHierarchy()) return;
  visit(object);
  for (engine::Transform* child : object.transform.Children()) Each(child->GetSceneObject(), visit);
}

struct Piece {
  std::string name;
  Rect2D drawn;        // what its images and labels cover, in window pixels
  bool readOrPressed;  // it holds a label or a button (a lone picture may lie under others)
};

Rect2D Union(const Rect2D& a, const Rect2D& b) {
  if (a.width <= 0 && a.height <= 0) return b;
  const glm::vec2 lo = glm::min(a.Min(), b.Min()), hi = glm::max(a.Max(), b.Max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A rectangle spanning its parent (a panel, a safe area, a popup's backdrop) holds pieces; it
// is not one.
bool Container(SceneObject& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  return rect && (rect->fitsSafeArea || (rect->anchorMin == glm::vec2(0) && rect->anchorMax == glm::vec2(1)));
}

void CollectPieces(SceneObject& parent, std::vector<Piece>& pieces) {
  for (engine::Transform* child : parent.transform.Children()) {
    SceneObject& object = child->GetSceneObject();
    if (!object.ActiveInHierarchy()) continue;
    if (Container(object)) {
      CollectPieces(object, pieces);
      continue;
    }
    Piece piece{object.Name(), {}, false};
    Each(object, [&](SceneObject& o) {
      for (const auto& c : o.Components()) {
        if (!Drawn(c.get())) continue;
        piece.drawn = Union(piece.drawn, RectTransform::Of(o).ScreenRect());
        piece.readOrPressed |= dynamic_cast<const engine::ui::Text*>(c.get()) != nullptr;
      }
      piece.readOrPressed |= o.GetComponent<engine::ui::Button>() != nullptr;
    });
    if (piece.drawn.width > 0 || piece.drawn.height > 0) pieces.push_back(piece);
  }
}

std::vector<Piece> PiecesOf(Game& game, const std::vector<std::string>& roots) {
  std::vector<Piece> pieces;
  for (const std::string& rootName : roots) {
    SceneObject* root = game.engine->FindObject(rootName);
    if (!root || !root->ActiveInHierarchy()) {
      ADD_FAILURE() << rootName << " is not shown";
      continue;
    }
    CollectPieces(*root, pieces);
  }
  return pieces;
}

constexpr float kSlack = 1;  // pixels of rounding

bool Inside(const Rect2D& inner, const Rect2D& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Max().x <= outer.Max().x + kSlack &&
         inner.Max().y <= outer.Max().y + kSlack;
}

bool Overlap(const Rect2D& a, const Rect2D& b) {
  return a.x < b.Max().x - kSlack && b.x < a.Max().x - kSlack && a.y < b.Max().y - kSlack && b.y < a.Max().y - kSlack;
}

std::string Describe(const Rect2D& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.width)) + " x " +
         std::to_string(int(r.height));
}

void ExpectPiecesApart(const std::vector<Piece>& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const Piece& a = pieces[i];
      const Piece& b = pieces[j];
      if (!a.readOrPressed || !b.readOrPressed) continue;
      if (Inside(a.drawn, b.drawn) || Inside(b.drawn, a.drawn)) continue;  // a frame or plate around the other
      EXPECT_FALSE(Overlap(a.drawn, b.drawn)) << a.name << " " << Describe(a.drawn) << " overlaps " << b.name << " "
                                              << Describe(b.drawn);
    }
}

// Everything drawn lies in the window, everything pressable in the safe area, every label at a
// readable size and inside its box.
void ExpectEveryElementFits(Game& game, const std::vector<std::string>& roots, const Shape& shape) {
  const Rect2D window{0, 0, shape.window.x, shape.window.y};
  const Rect2D safe{shape.insets.w, shape.insets.x, shape.window.x - shape.insets.w - shape.insets.y,
                    shape.window.y - shape.insets.x - shape.insets.z};
  const float scale = engine::ui::CanvasFit::Current().scale;
  for (const std::string& rootName : roots) {
    SceneObject* root = game.engine->FindObject(rootName);
    if (!root) continue;
    Each(*root, [&](SceneObject& o) {
      const Rect2D r = RectTransform::Of(o).ScreenRect();
      for (const auto& c : o.Components()) {
        if (!Drawn(c.get())) continue;
        EXPECT_TRUE(Inside(r, window)) << o.Name() << " " << Describe(r) << " leaves the window";
        auto* label = dynamic_cast<engine::ui::Text*>(c.get());
        if (!label) continue;
        const engine::ui::TextLayout& layout = label->Layout();
        EXPECT_TRUE(layout.FitsIn(RectTransform::Of(o).Size())) << o.Name() << " \"" << label->text << "\" overflows";
        // The label's size on screen, in reference units: its own scale (a pop-in at rest is 1) counts.
        const float onScreen = label->FittedFontSize() * RectTransform::Of(o).Layout().UnitScale();
        EXPECT_GE(onScreen, HudFactory::kReadableFontSize - 0.01f) << o.Name() << " \"" << label->text << "\" is set at "
                                                                   << onScreen << " (" << onScreen * scale << " px)";
      }
      if (o.GetComponent<engine::ui::Button>() && o.GetComponent<engine::ui::Button>()->IsActiveAndEnabled()) {
        EXPECT_TRUE(Inside(r, safe)) << o.Name() << " " << Describe(r) << " reaches out of the safe area";
      }
    });
  }
}

// The guards on the wall, from their feet to their heads, are not hidden by the start screen's pieces.
void ExpectGuardsInView(Game& game, const std::vector<Piece>& pieces, const Shape& shape) {
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const std::vector<Guard*> guards = game.engine->FindComponents<Guard>();
  ASSERT_FALSE(guards.empty());
  for (const Guard* guard : guards)
    for (float up : {0.2f, 1.0f, 1.8f}) {
      const glm::vec2 screen(camera->WorldToScreenPoint(guard->GetTransform().Position() + glm::vec3(0, up, 0)));
      const std::string what = guard->GetSceneObject().Name() + " at " + std::to_string(up) + " above its feet";
      EXPECT_TRUE(Rect2D({0, 0, shape.window.x, shape.window.y}).Contains(screen)) << what << " is out of view";
      for (const Piece& piece : pieces) EXPECT_FALSE(piece.drawn.Contains(screen)) << piece.name << " covers " << what;
    }
}

TEST(ScreenLayout, EveryScreenFitsEveryPhoneShape) {
  for (const Screen& screen : Screens())
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(screen.name) + " at " + shape.name);
      engine::Prefs::DeleteAll();
      engine::Prefs::SetInt("level", screen.level);
      Game game;
      engine::Input::SetWindowSize(shape.window);
      engine::Input::SetSafeInsets(shape.insets);
      game.Frames(2);
      screen.show(game);
      if (testing::Test::HasFatalFailure()) return;
      const std::vector<Piece> pieces = PiecesOf(game, screen.roots);
      ExpectPiecesApart(pieces);
      ExpectEveryElementFits(game, screen.roots, shape);
      if (std::string(screen.name).starts_with("start")) ExpectGuardsInView(game, pieces, shape);
    }
}

}  // namespace

namespace {

// The loading screen shows the game's own picture and a tip in the player's language, a
// different one as the level goes up; the game scene then opens out of the loading screen's
// colour, taking no taps while it fades.
TEST(ScreenLayout, LoadingShowsTheTitleArtAndATipThenTheGameFadesIn) {
  std::vector<std::string> tips;
  for (int level : {1, 2}) {
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt("level", level);
    Game game;
    ASSERT_TRUE(game.engine->Scenes().LoadSceneNow(kLoadingSceneIndex));
    game.Frames(2);
    const auto* art = game.engine->FindObject("TitleArt")->GetComponent<engine::ui::Image>();
    const engine::Bitmap* picture = engine::Textures::Get(art->sprite.texture);
    ASSERT_NE(picture, nullptr) << "the title art has no picture";
    EXPECT_GT(picture->width, 128);
    tips.push_back(game.engine->FindObject("LoadingTip")->GetComponent<engine::ui::Text>()->text);
    EXPECT_FALSE(tips.back().empty());
    game.Seconds(2);  // the bar is full: the game scene opens
    ASSERT_EQ(game.engine->Scenes().ActiveScene()->BuildIndex(), kGameSceneIndex);
    const auto* cover = game.engine->FindObject("SceneFade")->GetComponent<engine::ui::Image>();
    EXPECT_GT(cover->color.a, 0.5f);
    EXPECT_FALSE(cover->raycastTarget);
    game.Click("OnClick_UpgradeSoldiers");  // through the fade
    EXPECT_TRUE(game.Shown("upgradePopupPanel"));
    game.Seconds(0.5);
    EXPECT_FALSE(game.Shown("SceneFade"));
  }
  EXPECT_NE(tips[0], tips[1]);
}

}  // namespace
