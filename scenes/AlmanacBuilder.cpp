/*
 * Builds two views of the enemy kinds: a strip of cards previewing the current level, and a popup
 * almanac with a tab for each kind and a page for the selected one. The kinds come from the
 * spawners in LevelData, without repeats. This code creates the objects and stores references to
 * them in EnemyPreview and EnemyAlmanac, leaving most texts blank for those components to fill.
 * The HUD must be built first, and the showcase camera too if the almanac is to show models.
 * Button callbacks lead back to the almanac component.
 */
#include "scenes/AlmanacBuilder.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemySpawner.h"
#include "game/state/EnemyAlmanac.h"
#include "game/state/EnemyPreview.h"
#include "game/state/LevelData.h"
#include "scenes/HudFactory.h"
#include "scenes/ShowcaseBuilder.h"

namespace {

using engine::SceneObject;
using VellTemplate::EnemyAlmanac;
using VellTemplate::EnemyPreview;

constexpr glm::vec4 kGoldText{1.00f, 0.82f, 0.25f, 1};
constexpr glm::vec4 kSoftText{0.80f, 0.84f, 0.92f, 1};
constexpr glm::vec4 kInkText{0.10f, 0.11f, 0.16f, 1};
// The strip gets this many cards up front, whatever the level holds.
constexpr std::size_t kMostKindsInALevel = 6;

struct Immunity {
  const char* name;
  HudIcon icon;
};
// The order matters: Entry adds its immunity cards in this order, so an index into immunityIcons
// means the obstacle at the same index here. The size follows EnemyAlmanac::kObstacles; more
// entries than that do not compile, and fewer would leave a null name that Entry cannot append.
constexpr std::array<Immunity, EnemyAlmanac::kObstacles> kImmunities{
    {{"Ditch", HudIcon::Ditch}, {"SandBag", HudIcon::SandBag}, {"RazorWire", HudIcon::RazorWire}, {"Freeze", HudIcon::Freeze}}};

engine::ui::RectTransform* RectOf(SceneObject* object) { return object ? &engine::ui::RectTransform::Of(*object) : nullptr; }

// Every kind of every spawner, the order the levels bring them.
std::vector<EnemyTemplateRef> KindsInOrder(engine::Scene& scene) {
  std::vector<EnemyTemplateRef> kinds;
  SceneObject* object = scene.Find("LevelData");
  const LevelData* data = object ? object->GetComponent<LevelData>() : nullptr;
  // Without level data the list is empty, and the almanac then has no tabs.
  if (!data) return kinds;
  const auto add = [&kinds](const EnemyTemplateRef& kind) {
    // Kinds are compared by name and the first one met keeps its place. Spawners with A, B, boss C
    // and then B, D give A, B, C, D.
    if (kind && std::none_of(kinds.begin(), kinds.end(), [&](const EnemyTemplateRef& k) { return k->name == kind->name; }))
      kinds.push_back(kind);
  };
  for (const auto& spawner : data->enemySpawners) {
    if (!spawner) continue;
    for (const EnemyTemplateRef& kind : spawner->enemyPrefabs) add(kind);
    // A boss comes after the ordinary kinds of its own spawner. The slot may be empty, which add
    // ignores.
    add(spawner->bossPrefab);
  }
  return kinds;
}

class AlmanacBuilder {
 public:
  explicit AlmanacBuilder(engine::Scene& scene) : f(scene), scene(scene) {}

  void Build() {
    SceneObject* canvas = scene.Find("HudCanvas");
    SceneObject* layer = scene.Find("UIManager");
    SceneObject* start = scene.Find("mainPanel");
    // Checked together before anything is created, so a HUD that lacks one of them is left as it
    // was.
    if (!canvas || !layer || !start) {
      engine::Log::Warning("Almanac: the HUD has no canvas, popup layer or start screen; no almanac and no preview");
      return;
    }
    Preview(canvas);
    layer->transform.SetAsLastSibling();  // the popups stay over the strip
    // The almanac has to exist before the button that opens it can be bound.
    EnemyAlmanac* almanac = Book(layer);
    engine::ui::Button* open =
        f.Button("OnClick_OpenAlmanac", HudFactory::Screen(scene, "mainPanel"), HudIcon::BlueButton, Anchor::TopLeft,
                 {40, -186}, {300, 96}, "ALMANAC", 40);
    // With the pivot in the top left corner, the position is that corner: the button runs from x
    // 40 to 340 and from y -186 down to -282.
    RectOf(&open->GetSceneObject())->pivot = {0, 1};
    HudFactory::Bind(open, almanac, &EnemyAlmanac::OnClick_OpenAlmanac);
  }

 private:
  // The level's kinds as a row of cards under the top bars, in front of the start screen and
  // a few seconds into play.
  void Preview(SceneObject* canvas) {
    SceneObject* strip = f.Node("enemyPreview", f.SafeArea("enemyPreview.safe", canvas), Anchor::Top, {0, -745}, {1040, 250});
    auto* preview = strip->AddComponent<EnemyPreview>();
    // The cards are 200 wide, so this step leaves 15 between neighbours.
    preview->cardSpacing = 215;
    // The visible parts hang under this inner node, while the component sits on the outer one.
    preview->strip = f.Node("enemyPreview.strip", strip, Anchor::Center, {0, 0}, {1040, 250});
    SceneObject* body = preview->strip.Get();
    SceneObject* caption = f.Node("enemyPreview.caption", body, Anchor::Top, {0, -26}, {520, 52});
    f.Paint(caption, HudIcon::CoinPanel)->raycastTarget = false;
    f.KeyLabel(f.Fill("enemyPreview.caption.text", caption), "THIS LEVEL BRINGS", 32, true, kGoldText);
    // All cards are made at the same spot with blank texts; nothing here spreads them out.
    for (std::size_t i = 0; i < kMostKindsInALevel; ++i) {
      const std::string name = "enemyPreview.card" + std::to_string(i);
      SceneObject* card = f.Node(name, body, Anchor::Bottom, {0, 82}, {200, 150});
      f.Paint(card, HudIcon::Window)->raycastTarget = false;
      EnemyPreview::Card parts;
      parts.self = card;
      parts.symbol = f.Label(f.Node(name + ".symbol", card, Anchor::Top, {0, -44}, {120, 70}), "", 64, true);
      parts.name = f.Label(f.Node(name + ".name", card, Anchor::Bottom, {0, 52}, {196, 44}), "", 28, true);
      // The badges sit on the card's top and bottom edges, wide enough for their words at a readable size.
      SceneObject* fresh = f.Node(name + ".new", card, Anchor::Top, {0, 0}, {180, 42});
      f.Paint(fresh, HudIcon::GoldButton)->raycastTarget = false;
      f.KeyLabel(f.Fill(name + ".new.caption", fresh), "NEW", 26, true, kInkText);
      parts.newBadge = f.Hidden(fresh);
      SceneObject* giant = f.Node(name + ".giant", card, Anchor::Bottom, {0, 4}, {180, 42});
      f.Paint(giant, HudIcon::RedButton)->raycastTarget = false;
      f.KeyLabel(f.Fill(name + ".giant.caption", giant), "GIANT", 24, true);
      parts.giantBadge = f.Hidden(giant);
      // The vector stores a copy, so every part has to be filled in before this.
      preview->cards.push_back(parts);
    }
  }

  EnemyAlmanac* Book(SceneObject* layer) {
    auto* almanac = scene.CreateObject("EnemyAlmanac", &layer->transform)->AddComponent<EnemyAlmanac>();
    // Set before Tabs runs, because Tabs makes one tab for each entry of this list.
    almanac->kinds = KindsInOrder(scene);
    almanac->showcaseKinds = ShowcaseKinds();
    // May be null; Entry tests it before asking for the camera, so it must be set before Entry
    // runs.
    almanac->showcase = scene.Find("unlockedEnemyCamera");
    // Hidden from the start, with everything below built inside it.
    SceneObject* popup = f.Hidden(f.Fill("almanacPanel", layer));
    f.Paint(popup, HudIcon::Dim);
    SceneObject* window = f.Node("almanacPanel.window", popup, Anchor::Center, {0, 0}, {1000, 1640});
    f.Paint(window, HudIcon::Window)->raycastTarget = false;
    f.KeyLabel(f.Node("almanacPanel.title", window, Anchor::Top, {0, -100}, {740, 120}), "ENEMY ALMANAC", 64, true, kGoldText);
    HudFactory::Bind(f.Button("OnClick_ExitAlmanac", window, HudIcon::Close, Anchor::TopRight, {-30, -30}, {110, 110}), almanac,
                     &EnemyAlmanac::OnClick_ExitAlmanac);
    almanac->panel = popup;
    Tabs(window, *almanac);
    Entry(window, *almanac);
    return almanac;
  }

  // One tab a kind in two rows of three: the mark and the name, or a lock while unmet.
  void Tabs(SceneObject* window, EnemyAlmanac& almanac) {
    for (std::size_t i = 0; i < almanac.kinds.size(); ++i) {
      const std::string name = "OnClick_AlmanacKind" + std::to_string(i);
      // Kind 4 is in column 1 of row 1, which gives x 0 and y -380. The division by 3 for the row
      // is done on whole numbers before the cast. The ring of the entry page takes the space
      // below, so there is room for two rows.
      const float x = -300.0f + 300.0f * static_cast<float>(i % 3);
      const float y = -230.0f - 150.0f * static_cast<float>(i / 3);
      // The selected tab's rim, under the tab.
      SceneObject* frame = f.Hidden(&f.Picture(name + ".frame", window, HudIcon::SelectionFrame, Anchor::Top, {x, y}, {300, 150})
                                         ->GetSceneObject());
      // Made after the frame, so it draws over it. At 280 by 130 against 300 by 150, ten units of
      // the rim show on each side.
      engine::ui::Button* button = f.Button(name, window, HudIcon::ObstacleButton, Anchor::Top, {x, y}, {280, 130});
      SceneObject* face = &button->GetSceneObject();
      EnemyAlmanac::Tab tab;
      tab.self = face;
      tab.symbol = f.Label(f.Node(name + ".symbol", face, Anchor::Left, {50, 0}, {80, 90}), "", 60, true);
      tab.name = f.Label(f.Node(name + ".name", face, Anchor::Left, {96, 0}, {176, 90}, {0, 0.5f}), "", 30, true, kInkText,
                         engine::ui::TextAnchor::MiddleLeft);
      // As large as the tab's button, so it covers the symbol and the name made before it.
      tab.lock = f.Hidden(&f.Picture(name + ".lock", face, HudIcon::Lock, Anchor::Center, {0, 0}, {280, 130})->GetSceneObject());
      tab.frame = frame;
      almanac.tabs.push_back(tab);
      // Copied by value for the callback, since the loop variable is gone by the time of a tap.
      // The same number is the position in kinds and in tabs.
      const int index = static_cast<int>(i);
      button->onClick.Subscribe(&almanac, [ref = engine::Ref<EnemyAlmanac>(&almanac), index] {
        VellTemplate::SoundManager::PlayNamed("click");
        if (ref) ref->Select(index);
      });
    }
  }

  // The selected kind: its model in the showcase's ring, its name, figures and immunities.
  void Entry(SceneObject* window, EnemyAlmanac& almanac) {
    SceneObject* ring = &f.Picture("almanacPanel.ring", window, HudIcon::Showcase, Anchor::Top, {0, -760}, {520, 520})->GetSceneObject();
    engine::ui::Image* view = f.Picture("almanacView", ring, HudIcon::PlainButton, Anchor::Center, {0, 0}, {500, 500});
    // The camera's render target becomes the picture in the ring. Without a showcase or a camera
    // the view keeps its plain button picture.
    if (auto* camera = almanac.showcase ? almanac.showcase->GetComponent<engine::Camera>() : nullptr) {
      view->sprite = {camera->targetTexture, {0, 1}, {1, 0}};  // drawn rows run bottom to top
      view->color = glm::vec4(1);
    }
    almanac.view = view;
    almanac.nameText = f.Label(f.Node("almanacKindName", window, Anchor::Top, {0, -1060}, {900, 90}), "", 64, true);
    SceneObject* locked = f.Node("almanacLocked", window, Anchor::Top, {0, -1200}, {900, 80});
    f.KeyLabel(locked, "NOT MET YET", 44, true, kSoftText);
    almanac.lockedText = f.Hidden(locked);
    SceneObject* details = f.Node("almanacDetails", window, Anchor::Top, {0, -1330}, {900, 380});
    // The figures and immunities all hang under this node, so the page can show or hide them
    // together.
    almanac.details = details;
    // Columns 280 wide at -300, 0 and 300 leave 20 between them.
    almanac.healthText = Figure(details, "HEALTH", "almanacHealth", -300);
    almanac.damageText = Figure(details, "DAMAGE", "almanacDamage", 0);
    almanac.speedText = Figure(details, "SPEED", "almanacSpeed", 300);
    f.KeyLabel(f.Node("almanacDetails.immune", details, Anchor::Center, {0, -30}, {900, 50}), "IMMUNE TO", 36, true, kSoftText);
    SceneObject* row = f.Node("almanacImmunities", details, Anchor::Center, {0, -120}, {900, 120});
    for (std::size_t i = 0; i < kImmunities.size(); ++i) {
      // The four cards stand at x -240, -80, 80 and 240, which centres them in the row with gaps
      // of 20.
      SceneObject* card = f.Node(std::string("almanacImmunities.") + kImmunities[i].name, row, Anchor::Center,
                                 {-240 + 160.0f * static_cast<float>(i), 0}, {140, 120});
      f.Paint(card, HudIcon::ObstacleButton)->raycastTarget = false;
      f.Picture(card->Name() + ".icon", card, kImmunities[i].icon, Anchor::Center, {0, 0}, {96, 96});
      // The whole card is stored and not just its picture, so hiding an entry takes its background
      // along.
      almanac.immunityIcons.emplace_back(card);
    }
    // Lies in the middle of the same row as the cards, in the space they take up.
    SceneObject* none = f.Node("almanacImmunities.none", row, Anchor::Center, {0, 0}, {900, 60});
    f.KeyLabel(none, "NOTHING", 40, true);
    almanac.noImmunityText = none;
  }

  // Builds a caption with its number below and returns the number's text for the almanac to
  // update; the "0" is only a starting value. The key is translated by the caption, while the name
  // identifies both objects in the scene and so must be unique.
  engine::ui::Text* Figure(SceneObject* details, const std::string& key, const std::string& name, float x) {
    f.KeyLabel(f.Node(name + ".caption", details, Anchor::Top, {x, -30}, {280, 50}), key, 34, true, kSoftText);
    return f.Label(f.Node(name, details, Anchor::Top, {x, -95}, {280, 80}), "0", 60, true, kGoldText);
  }

  HudFactory f;
  engine::Scene& scene;
};

}  // namespace

// The builder lives only for this statement, which is why the tab callbacks hold a Ref to the
// almanac and nothing of the builder.
void BuildAlmanac(engine::Scene& scene) { AlmanacBuilder(scene).Build(); }
