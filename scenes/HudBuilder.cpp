/*
 * Builds the in-game HUD as a tree of scene objects under one canvas and hands back the UIManager
 * that drives it. One pass creates the manager first, because the screen methods store the objects
 * they make straight into its fields, then the four panels, then the layer with the coin bar and
 * popups. Clicks are bound to methods of the manager or of a panel. Object names matter as much as
 * the stored references, since other builders and scripts find some pieces by name. The builder
 * itself is gone once the HUD stands, so nothing may keep a pointer to it.
 */
#include "scenes/HudBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "art/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/state/GameLevelFlow.h"
#include "presentation/hud/RowLayout.h"
#include "presentation/effects/Confetti.h"
#include "presentation/effects/ScreenFade.h"
#include "presentation/effects/ShineRotator.h"
#include "presentation/hud/CountUp.h"
#include "presentation/hud/PopupQueue.h"
#include "presentation/hud/UIManager.h"
#include "presentation/panels/EndPanel.h"
#include "presentation/panels/GamePanel.h"
#include "presentation/panels/MainPanel.h"
#include "presentation/panels/TutorialPanel.h"
#include "scenes/HudFactory.h"
#include "scenes/LoadingScene.h"
#include "scenes/TemplateSettingsBuilder.h"

namespace {

using engine::SceneObject;
using engine::ui::RectTransform;
using VellTemplate::UIManager;

constexpr glm::vec4 kTextColor = HudFactory::kTextColor;
// Gold marks titles, prices and rewards, the soft tone secondary captions, and the ink tone is for
// text on light or gold faces. The missing tone is used for the shortfall line on the upgrade
// cards.
constexpr glm::vec4 kGoldText{1.00f, 0.82f, 0.25f, 1};
constexpr glm::vec4 kSoftText{0.80f, 0.84f, 0.92f, 1};
constexpr glm::vec4 kInkText{0.10f, 0.11f, 0.16f, 1};
constexpr glm::vec4 kMissingText{1.00f, 0.56f, 0.50f, 1};

// The obstacles in button order, with the names their handlers and the scripts use.
struct ObstacleSlot {
  // Completes the names of the selection frame ("selectedObstacleFrames.Ditch") and of the
  // new-enemy card ("affectedObstacleCards.Ditch").
  const char* type;
  // Becomes the button's object name and the prefix of its icon, caption and price. It is text,
  // not a function: the button loop binds no method from it.
  const char* handler;
  // The caption's text key, shared by the play button and the new-enemy card, so a change shows in
  // both places.
  const char* key;
  // The object name of the cover laid over the button's face.
  const char* cover;
  HudIcon icon;
  // Display text, drawn after a lightning sign. It is not the number the game charges, so a price
  // change in the game data has to be repeated here.
  const char* price;
};
// The position in this array is the index of the button and of its selection frame in the
// manager's lists, and kCardOrder points into it by number. Inserting or moving an entry therefore
// shifts the buttons and changes which obstacles the cards show.
constexpr std::array<ObstacleSlot, 4> kObstacles{{
    {"Ditch", "OnClick_ActivateDitch", "DITCH", "ditchCover", HudIcon::Ditch, "3"},
    {"SandBag", "OnClick_ActivateSandBag", "SANDBAG", "sandbagCover", HudIcon::SandBag, "3"},
    {"RazorWire", "OnClick_ActivateRazorWire", "RAZOR WIRE", "razorWireCover", HudIcon::RazorWire, "3"},
    {"Freeze", "OnClick_ActivateFreeze", "FREEZE", "freezeCover", HudIcon::Freeze, "25"},
}};

// The new-enemy screen's cards of `affectedObstacleCards`, as indices into kObstacles. The game
// hides them by index (2 for the zombie, 1 for the soldier, 0 for the robot, 1 to 3 for the dark
// lord), so this order must match the kinds' immunities in game.json.
constexpr std::array<std::size_t, 4> kCardOrder{3, 1, 2, 0};  // freeze, sandbag, razor wire, ditch

// The pieces are made once while the HUD is built and stay hidden until needed, so this number is
// a fixed cost in scene objects.
constexpr int kConfettiPieces = 70;
constexpr int kSceneFadeSortOrder = 1000;  // over every other canvas

// The two rows of four buttons in play: a selected obstacle button, grown by a fifth, still
// keeps clear of its neighbours.
constexpr glm::vec2 kRowButton{232, 166};
// Checks out against the width of 232: a button grown to 1.2 times reaches 139.2 from its centre,
// its neighbour 116, together 255.2, which leaves 6.8 units. A wider button or a tighter spacing
// eats that up quickly.
constexpr float kRowSpacing = 262;
// Subtracting 1.5 centres four slots on the anchor: indices 0 to 3 give x = -393, -131, 131 and
// 393. The 1.5 is right for four buttons and has to change with their number.
glm::vec2 RowSlot(std::size_t i, float y) { return {kRowSpacing * (static_cast<float>(i) - 1.5f), y}; }

// Accepts null and passes it on, so it can wrap a lookup directly. The callers here hand it
// objects made a moment before.
RectTransform* RectOf(SceneObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

class HudBuilder {
 public:
  // Stores the factory that creates the objects in this scene. The manager pointer stays null
  // until Build sets it, so the screen methods can't be used before that.
  explicit HudBuilder(engine::Scene& scene) : f(scene) {}

  // The order is binding. The manager comes before the panels because their builders write into
  // it, the panels before the shared level flow and the coin bar that are handed to them, and the
  // fade comes last on a canvas of its own.
  UIManager* Build() {
    SceneObject* canvas = f.Fill("HudCanvas", nullptr);
    canvas->AddComponent<engine::ui::Canvas>()->sortOrder = 10;
    // Created without a parent at first. Attaching it after the panels makes it the canvas's last
    // child, so the coin bar and popups draw over whichever panel is up.
    SceneObject* layer = f.Fill("UIManager", nullptr);  // parented below, after the panels
    ui = layer->AddComponent<UIManager>();
    layer->AddComponent<VellTemplate::PopupQueue>();  // a won level's popups, one at a time
    ui->mainPanel = StartScreen(canvas);
    ui->gamePanel = InPlay(canvas);
    ui->endPanel = EndScreen(canvas);
    ui->tutorialPanel = Tutorial(canvas);
    // The HUD reads and drives the game's level through one view of it.
    VellTemplate::LevelFlow* flow = &VellTemplate::GameLevelFlow::Instance();
    // The manager and three panels share one pointer. It can be set only here, when those panels
    // exist; the tutorial panel gets none.
    ui->levelFlow = ui->mainPanel->levelFlow = ui->gamePanel->levelFlow = ui->endPanel->levelFlow = flow;
    // At rest only the start screen is up (UIManager does the same when its first frame begins).
    for (VellTemplate::Panel* panel : {static_cast<VellTemplate::Panel*>(ui->gamePanel.Get()),
                                       static_cast<VellTemplate::Panel*>(ui->endPanel.Get()),
                                       static_cast<VellTemplate::Panel*>(ui->tutorialPanel.Get())})
      panel->GetSceneObject().SetActive(false);
    // From here on the layer is part of the canvas, and the pieces added below it are laid out
    // inside that canvas.
    layer->transform.SetParent(&canvas->transform, false);
    // The coin bar goes into the layer's safe area, while the popups hang from the layer itself so
    // that their dimming reaches the screen's edges.
    TopBar(f.SafeArea("UIManager.safe", layer));
    UnlockedEnemy(layer);
    UnlockedPowerUp(layer);
    UpgradePopup(layer);
    RateUs(layer);
    Settings(layer);
    RewardWarning(layer);
    SceneFade();
    return ui;
  }

 private:
  template <class P>
  P* PanelObject(SceneObject* canvas, const std::string& name) {
    // The panel component sits on the full-screen object together with its CanvasGroup, and the
    // visible pieces go into the safe area below. Switching this one object off hides the whole
    // screen.
    SceneObject* object = f.Fill(name, canvas);
    object->AddComponent<engine::ui::CanvasGroup>();
    return object->AddComponent<P>();
  }

  // A panel's pieces lie in its safe area (HudFactory::Screen finds it by the panel's name).
  static SceneObject* Content(HudFactory& f, VellTemplate::Panel* panel) {
    // The safe area is named after the panel object, for example "mainPanel.safe". Renaming a
    // panel renames this too and breaks a search by the old name.
    SceneObject* root = &panel->GetSceneObject();
    return f.SafeArea(root->Name() + ".safe", root);
  }

  // A popup: a dimmed full screen whose first child is the window.
  SceneObject* Popup(SceneObject* parent, const std::string& name, glm::vec2 windowSize, SceneObject*& window) {
    // Returns the outer object, which is what gets shown and hidden, and gives the window back
    // through the reference parameter for the caller to fill. The backdrop is set up before the
    // window and adds no child ahead of it, which keeps the window first.
    SceneObject* popup = f.Fill(name, parent);
    f.Backdrop(popup);
    window = f.Node(name + ".window", popup, Anchor::Center, {0, 0}, windowSize);
    f.Paint(window, HudIcon::Window)->raycastTarget = false;
    // Popups start hidden. The children added to the window afterwards are built under a hidden
    // parent and appear together with it.
    f.Hidden(popup);
    return popup;
  }

  // A shine turning slowly behind a reward, under what is drawn after it.
  void Shine(SceneObject* parent, const std::string& name, glm::vec2 position, float side, glm::vec2 anchor = Anchor::Top) {
    // Must be called before the picture it lies behind, since siblings draw in the order they are
    // made. The anchor defaults to the top edge; a caller that measures from the centre has to
    // pass it.
    f.Picture(name, parent, HudIcon::Shine, anchor, position, {side, side})->GetSceneObject().AddComponent<VellTemplate::ShineRotator>();
  }

  // Narrow enough to keep clear of a close button in the window's corner; a long title takes two lines.
  void Title(SceneObject* window, const std::string& key, float y = -100) {
    // Named after the window, so each popup has its own "<popup>.window.title". The 700 units of
    // width are the limit that keeps a long title off the corner.
    f.KeyLabel(f.Node(window->Name() + ".title", window, Anchor::Top, {0, y}, {700, 150}), key, 60, true, kGoldText);
  }

  // Makes the button but binds nothing. The name passed in is only the object's name, so the
  // caller still has to bind the returned button to its method.
  engine::ui::Button* CloseButton(SceneObject* window, const std::string& handler) {
    return f.Button(handler, window, HudIcon::Close, Anchor::TopRight, {-30, -30}, {110, 110});
  }

  engine::ui::Text* PriceTag(SceneObject* parent, const std::string& name, const std::string& price, glm::vec2 position,
                             float fontSize = 44) {
    // The bare name goes to the number's label, while the holder and the coin get suffixes. A
    // search by that name therefore finds the text that changes. The label starts 60 units in,
    // past the 48 unit coin centred at 26.
    SceneObject* tag = f.Node(name + ".tag", parent, Anchor::Bottom, position, {200, 48});
    f.Picture(name + ".coin", tag, HudIcon::Coin, Anchor::Left, {26, 0}, {48, 48});
    return f.Label(f.Node(name, tag, Anchor::Left, {60, 0}, {140, 48}, {0, 0.5f}), price, fontSize, true, kGoldText,
                   engine::ui::TextAnchor::MiddleLeft);
  }

  // Three star outlines side by side around `centerX`, the middle one a little higher and larger;
  // returns the filled star lying on each, hidden (the panels show the earned ones).
  std::vector<engine::Ref<RectTransform>> StarRow(SceneObject* row, float size, float spacing, float centerX = 0) {
    std::vector<engine::Ref<RectTransform>> filled;
    // With size 96, spacing 112 and centre 120 the stars lie at x = 8, 120 and 232. The middle one
    // has a side of 115.2 and sits 19.2 higher.
    for (int i = 0; i < 3; ++i) {
      const bool middle = i == 1;
      const float side = middle ? size * 1.2f : size;
      const std::string slot = row->Name() + ".star" + std::to_string(i + 1);
      SceneObject* outline = &f.Picture(slot, row, HudIcon::StarEmpty, Anchor::Center,
                                        {centerX + spacing * static_cast<float>(i - 1), middle ? size * 0.2f : 0}, {side, side})
                                  ->GetSceneObject();
      // The filled star is a child of its outline with the same side, so it covers the outline
      // exactly and moves and scales with it. The list keeps left-to-right order, which lets a
      // panel show the first n stars.
      filled.emplace_back(RectOf(&f.Picture(slot + ".filled", outline, HudIcon::StarFilled, Anchor::Center, {0, 0}, {side, side})
                                      ->GetSceneObject()));
      // The filled star alone is hidden; its outline stays visible, so an unearned star shows as
      // an empty one.
      f.Hidden(&filled.back()->GetSceneObject());
    }
    // The list holds the filled stars and not the outlines. Showing one entry lights one star.
    return filled;
  }

  // Start screen -----------------------------------------------------------------------------

  VellTemplate::MainPanel* StartScreen(SceneObject* canvas) {
    // The panel component must exist before its pieces do, because they are stored in its fields
    // as they are made. The roster bar is the exception: its parts go to the manager.
    auto* panel = PanelObject<VellTemplate::MainPanel>(canvas, "mainPanel");
    SceneObject* root = Content(f, panel);
    panel->levelText = f.Label(f.Node("MainPanel.levelText", root, Anchor::Top, {0, -362}, {720, 140}), "LEVEL 1", 120, true);
    // The cards hang from the screen's centre, which the camera keeps on the same spot of the field
    // at every aspect: they stay over the empty field, under the level's preview strip and clear
    // of the wall and its guards below. The roster bar lies over the castle, above the buttons.
    NewSoldier(root);
    // The upgrade cards get no click handler here. Their buttons and labels are wired by the
    // guards' builder, which runs after the HUD and relies on these names. With x = 262 either way
    // and a width of 480, the cards leave 44 units between them.
    UpgradeCard(root, "SOLDIERS", HudIcon::SoldierIcon, {-262, -50}, "guardsLevelText", "OnClick_UpgradeSoldiers",
                "guardUpgradeCostText");
    UpgradeCard(root, "ENERGY", HudIcon::EnergyIcon, {262, -50}, "energryRegenerationLevelText",
                "OnClick_UpgradeEnergyRegeneration", "energyRegenerationUpgradeCostText");
    engine::ui::Button* start =
        f.Button("OnPressStart", root, HudIcon::StartButton, Anchor::Bottom, {0, 130}, {860, 180}, "TAP TO START", 60);
    HudFactory::Bind(start, panel, &VellTemplate::MainPanel::OnPressStart);
    ContinueButton(root, panel);
    BestStars(root, panel);
    // Adds its own pieces to the same safe area after the others, so they draw on top where they
    // overlap.
    BuildTemplateSettings(f, root);
    return panel;
  }

  // Right above the start button, over the castle's roof: shown only when there is a level to continue.
  void ContinueButton(SceneObject* root, VellTemplate::MainPanel* panel) {
    engine::ui::Button* button =
        f.Button("OnClick_ContinueLevel", root, HudIcon::GoldButton, Anchor::Bottom, {0, 300}, {860, 130});
    // Placed inside the button so that it moves and hides with it. The panel keeps the label
    // because the level number in it changes; the text given here is a placeholder.
    panel->continueLevelText =
        f.Label(f.Node("continueLevelText", &button->GetSceneObject(), Anchor::Center, {0, 0}, {820, 116}), "CONTINUE LEVEL 1", 54,
                true, kInkText);
    // The panel stores the button's object and not the button, since what it does with it is show
    // or hide it.
    panel->continueLevelButton = &button->GetSceneObject();
    HudFactory::Bind(button, panel, &VellTemplate::MainPanel::OnClick_ContinueLevel);
    f.Hidden(&button->GetSceneObject());
  }

  // The level's best stars under its number; the panel hides the row until the level is won.
  void BestStars(SceneObject* root, VellTemplate::MainPanel* panel) {
    SceneObject* row = f.Node("MainPanel.bestStars", root, Anchor::Top, {0, -520}, {620, 140});
    f.Paint(row, HudIcon::CoinPanel)->raycastTarget = false;
    f.KeyLabel(f.Node("MainPanel.bestStars.caption", row, Anchor::Left, {26, 0}, {200, 60}, {0, 0.5f}), "BEST", 40, true,
               kGoldText, engine::ui::TextAnchor::MiddleLeft);
    // Centred 120 units right of the row's middle to leave room for the caption. The row runs from
    // -310 to 310, the caption ends at -84, and the first star's left edge is at 8 - 48 = -40. The
    // last one ends at 232 + 48 = 280, still inside.
    panel->bestStars = StarRow(row, 96, 112, 120);
    panel->bestStarsRow = RectOf(row);
    // The row is hidden as a whole, apart from the filled stars, which have their own hidden
    // state. Showing the row alone gives three empty outlines.
    f.Hidden(row);
  }

  void UpgradeCard(SceneObject* root, const std::string& key, HudIcon icon, glm::vec2 position, const std::string& levelName,
                   const std::string& handler, const std::string& costName) {
    // The key serves as caption and as prefix of the card's object names, so two cards with the
    // same key would end up with equal names.
    SceneObject* card = f.Node(key + ".card", root, Anchor::Center, position, {480, 260});
    f.Paint(card, HudIcon::Card)->raycastTarget = false;
    f.Picture(key + ".icon", card, icon, Anchor::Top, {-150, -62}, {84, 84});
    f.KeyLabel(f.Node(key + ".name", card, Anchor::Top, {50, -42}, {300, 52}), key, 44, true);
    // The level and cost labels are not stored in any field here. Their object names are what the
    // wiring has to go by, so they must stay as they are spelled.
    f.Label(f.Node(levelName, card, Anchor::Top, {50, -90}, {300, 42}), "LEVEL 1", 36, false, kSoftText);
    // Shown by UpgradeOffers while the upgrade costs more than the coins owned.
    f.Hidden(&f.Label(f.Node(handler + ".missing", card, Anchor::Top, {0, -132}, {440, 38}), "", 30, true, kMissingText)
                  ->GetSceneObject());
    engine::ui::Button* upgrade = f.Button(handler, card, HudIcon::GreenButton, Anchor::Bottom, {0, 58}, {400, 100});
    SceneObject* face = &upgrade->GetSceneObject();
    // Fills the button but is no container: the card's caption and price are one piece with it.
    SceneObject* offer = f.Node(handler + ".offer", face, Anchor::Center, {0, 0}, {400, 100});
    f.KeyLabel(f.Node(handler + ".caption", offer, Anchor::Top, {0, -26}, {380, 44}), "UPGRADE", 40, true);
    // The price belongs to the offer, beside the caption. Hiding the offer clears both at once and
    // leaves an empty face for the "MAX" label, which lies outside it for that reason.
    PriceTag(offer, costName, "0", {0, 26}, 40);
    // The last level reached: no price any more.
    f.Hidden(&f.Label(f.Fill(handler + ".max", face), "MAX", 60, true, kGoldText)->GetSceneObject());
  }

  void NewSoldier(SceneObject* root) {
    // The width of 1004 matches the two cards above: their outer edges are at 262 + 240 = 502 on
    // either side of the centre.
    SceneObject* box = f.Node("NewSoldier", root, Anchor::Bottom, {0, 455}, {1004, 150});
    f.Paint(box, HudIcon::Card)->raycastTarget = false;
    f.KeyLabel(f.Node("NewSoldier.caption", box, Anchor::TopLeft, {40, -40}, {500, 50}, {0, 0.5f}), "NEW SOLDIER", 40, true,
               kSoftText, engine::ui::TextAnchor::MiddleLeft);
    SceneObject* barHolder = f.Node("NewSoldier.bar", box, Anchor::Left, {40, -22}, {620, 52}, {0, 0.5f});
    // The bar, its text and the two take buttons go into the manager although the box stands on
    // the start screen, so the manager must exist before this runs.
    ui->newSoldierProgressBar = f.Bar(barHolder, "newSoldierProgressBar", HudIcon::NewSoldierFill, {620, 52});
    ui->newSoldierProgressBar->fillAmount = 0;
    ui->newSoldierProgressText = f.Label(f.Node("newSoldierProgressText", barHolder, Anchor::Center, {0, 0}, {600, 52}), "0%", 36, true);
    // A picture of a button and no real one: grey, without a click. It has the place and size of
    // the active button, so swapping the two looks like one button changing state.
    SceneObject* passive = f.Node("takeSoldierButtonPassive", box, Anchor::Right, {-150, 0}, {250, 110});
    f.Paint(passive, HudIcon::GreyButton)->raycastTarget = false;
    f.Caption(passive, "TAKE", 30, true, {0.85f, 0.86f, 0.9f, 1});
    ui->takeSoldierButtonPassive = RectOf(passive);
    // Bound to nothing here, as the guards' builder wires it. It starts hidden with the grey one
    // showing, which agrees with the empty bar and "0%".
    engine::ui::Button* take = f.Button("takeSoldierButtonActive", box, HudIcon::GoldButton, Anchor::Right, {-150, 0},
                                        {250, 110});
    f.KeyLabel(f.Fill("takeSoldierButtonActive.caption", &take->GetSceneObject()), "TAKE", 30, true, kInkText);
    f.Hidden(&take->GetSceneObject());
    ui->takeSoldierButtonActive = RectOf(&take->GetSceneObject());
  }

  // In play ----------------------------------------------------------------------------------

  VellTemplate::GamePanel* InPlay(SceneObject* canvas) {
    // The pieces of this screen are split: the restart and speed buttons go to the panel, while
    // bars, labels, obstacle and power-up buttons go to the manager.
    auto* panel = PanelObject<VellTemplate::GamePanel>(canvas, "gamePanel");
    SceneObject* root = Content(f, panel);
    ProgressBars(root);
    ui->levelText = f.Label(f.Node("UIManager.levelText", root, Anchor::Top, {0, -318}, {600, 64}), "LEVEL 1", 46, true);
    engine::ui::Button* restart = f.Button("restartButtonRect", root, HudIcon::Restart, Anchor::TopRight, {-96, -244}, {104, 104});
    panel->restartButtonRect = RectOf(&restart->GetSceneObject());
    HudFactory::Answer(restart);
    GameSpeedButton(root, panel);
    EnergyBar(root);
    ObstacleButtons(root);
    PowerUpButtons(root);
    return panel;
  }

  // Under the restart button, clear of the bars; its label is the speed the game runs at.
  void GameSpeedButton(SceneObject* root, VellTemplate::GamePanel* panel) {
    // As wide as the settings button in the same column, so that its end keeps their margin.
    engine::ui::Button* speed = f.Button("OnClick_GameSpeed", root, HudIcon::CoinPanel, Anchor::TopRight, {-96, -364}, {112, 96});
    // The escape is the multiplication sign, so the label reads "1×". It fills the button, and the
    // panel keeps it to write the current speed.
    panel->gameSpeedText = f.Label(f.Fill("gameSpeedText", &speed->GetSceneObject()), "1\u00D7", 50, true);
    HudFactory::Bind(speed, panel, &VellTemplate::GamePanel::OnClick_GameSpeed);
  }

  void ProgressBars(SceneObject* root) {
    // The enemy count and the boss's health use the same place and the same size, so one of them
    // should be visible at a time. The count starts visible and the boss bar hidden.
    SceneObject* progress = f.Node("levelProgress", root, Anchor::Top, {0, -230}, {720, 84});
    ui->levelProgress = progress;
    ui->levelProgressBar = f.Bar(progress, "levelProgressBar", HudIcon::LevelProgressFill, {720, 84});
    // Shifted 20 units right of the bar's middle because the icon covers the left end.
    ui->levelProgressText = f.Label(f.Node("levelProgressText", progress, Anchor::Center, {20, 0}, {600, 80}), "50/50", 46, true);
    f.Picture("levelProgress.icon", progress, HudIcon::EnemiesIcon, Anchor::Left, {0, 0}, {104, 104});

    SceneObject* boss = f.Hidden(f.Node("bossHealth", root, Anchor::Top, {0, -230}, {720, 84}));
    // The holder is stored beside the bar and text, since hiding the holder takes the bar, number
    // and icon away together.
    ui->bossHealth = boss;
    ui->bossHealthBar = f.Bar(boss, "bossHealthBar", HudIcon::BossHealthFill, {720, 84});
    ui->bossHealthText = f.Label(f.Node("bossHealthText", boss, Anchor::Center, {20, 0}, {600, 80}), "0/0", 46, true);
    f.Picture("bossHealth.icon", boss, HudIcon::BossIcon, Anchor::Left, {0, 0}, {104, 104});
  }

  void EnergyBar(SceneObject* root) {
    // Moved 70 units left to make room for the button at its right: the bar spans -470 to 330, the
    // button 365 to 515, which leaves 35 units.
    SceneObject* energy = f.Node("Energy.bar", root, Anchor::Bottom, {-70, 452}, {800, 60});
    // A light bar with dark text: the game writes the energy's number in the markup's green, which
    // is too dark to read on a dark bar.
    f.Bar(energy, "energyBar", HudIcon::EnergyFill, {800, 60}, HudIcon::LightBarBack)->fillAmount = 0.5f;
    // Neither this label nor the bar is stored in a field, so their names are the handle for the
    // code that updates them. The "50/100" fits the bar's starting fill of 0.5.
    f.Label(f.Node("energyText", energy, Anchor::Center, {0, 0}, {700, 56}), "50/100", 38, true, kInkText);
    f.Picture("energy.icon", energy, HudIcon::EnergyIcon, Anchor::Left, {0, 0}, {88, 88});
    // Hidden until the energy bonus is on. Like the bar and its number, it can be reached only by
    // its name.
    f.Hidden(&f.Picture("bar2x", energy, HudIcon::DoubleEnergy, Anchor::Right, {-6, 44}, {100, 52})->GetSceneObject());
    engine::ui::Button* ads = f.Button("fullEnergyAdsButton", root, HudIcon::GoldButton, Anchor::Bottom, {440, 452}, {150, 96});
    f.Label(f.Fill("fullEnergyAdsButton.symbol", &ads->GetSceneObject()), "\u26A1", 56, true, kInkText);
    f.Picture("fullEnergyAdsButton.badge", &ads->GetSceneObject(), HudIcon::AdBadge, Anchor::TopRight, {-6, -2}, {64, 36});
    ui->fullEnergyAdsButton = RectOf(&ads->GetSceneObject());
    HudFactory::Bind(ads, ui, &UIManager::OnClick_FullEnergyAds);
    // Hung from the screen and not from the bar, above it and centred on the screen, so the bar's
    // shift to the left doesn't carry over.
    SceneObject* warning = f.Hidden(f.Node("energyWarning", root, Anchor::Bottom, {0, 548}, {760, 84}));
    f.Paint(warning, HudIcon::RedButton)->raycastTarget = false;
    f.Caption(warning, "NOT ENOUGH ENERGY!", 44);
    ui->energyWarning = RectOf(warning);
  }

  void ObstacleButtons(SceneObject* root) {
    for (std::size_t i = 0; i < kObstacles.size(); ++i) {
      // Held by reference, which is fine because the array is a constant that outlives the loop.
      const ObstacleSlot& slot = kObstacles[i];
      const glm::vec2 position = RowSlot(i, 292);
      // The selected button grows by a fifth and keeps clear of its neighbours; its frame is a rim
      // wider than that.
      SceneObject* frame = f.Hidden(f.Node(std::string("selectedObstacleFrames.") + slot.type, root, Anchor::Bottom, position,
                                           {296, 214}));
      // The frame is made before its button and so draws behind it. It is a sibling and not a
      // child, so the button's growth doesn't scale it. A grown button measures 278.4 by 199.2,
      // which leaves a rim of 8.8 at the sides and 7.4 above and below.
      f.Paint(frame, HudIcon::SelectionFrame)->raycastTarget = false;
      // Frames and buttons are appended once per pass in the same order, so one index selects a
      // button and its frame in both lists.
      ui->selectedObstacleFrames.emplace_back(frame);
      engine::ui::Button* button = f.Button(slot.handler, root, HudIcon::ObstacleButton, Anchor::Bottom, position, kRowButton);
      SceneObject* face = &button->GetSceneObject();
      // Room under the icon for a caption of two lines (some languages need them).
      f.Picture(std::string(slot.handler) + ".icon", face, slot.icon, Anchor::Top, {0, -46}, {76, 76});
      f.KeyLabel(f.Node(std::string(slot.handler) + ".caption", face, Anchor::Bottom, {0, 40}, {kRowButton.x - 4, 68}), slot.key,
                 28, true, kInkText);
      // The escape is the lightning sign, so the first button reads "⚡3". The symbol and the
      // number are one text and can't be styled apart.
      f.Label(f.Node(std::string(slot.handler) + ".price", face, Anchor::TopRight, {-28, -26}, {60, 40}),
              std::string("\u26A1") + slot.price, 26, true, {0.10f, 0.45f, 0.75f, 1});
      // Made last so that it lies over the icon, caption and price. It takes no taps itself, so
      // showing it does not stop the button from being pressed.
      SceneObject* cover = f.Hidden(f.Fill(slot.cover, face));
      f.Paint(cover, HudIcon::Cover)->raycastTarget = false;
      ui->obstacleButtons.emplace_back(face);
    }
  }

  void PowerUpButtons(SceneObject* root) {
    struct Slot {
      const char* name;
      const char* key;
      HudIcon icon;
      const char* price;
    };
    // The order is used by number further down: index 2 is treated as the aircraft and index 3 as
    // the missile launcher. Moving an entry without changing those tests would give the wrong
    // button a lock.
    const std::array<Slot, 4> slots{{{"lavaButton", "LAVA ROCK", HudIcon::LavaRock, "300"},
                                     {"meteorButton", "METEOR RAIN", HudIcon::MeteorRain, "200"},
                                     {"aircraftButton", "AIRCRAFT", HudIcon::Aircraft, "750"},
                                     {"missileButton", "MISSILE LAUNCHER", HudIcon::MissileLauncher, "500"}}};
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const Slot& slot = slots[i];
      const glm::vec2 position = RowSlot(i, 112);
      // Uses the same columns as the obstacle row, 180 units lower, and is 150 high where those
      // are 166. The click is not bound here; the button carries the name from the table.
      engine::ui::Button* button = f.Button(slot.name, root, HudIcon::PowerUpButton, Anchor::Bottom, position, {kRowButton.x, 150});
      SceneObject* face = &button->GetSceneObject();
      // The aircraft and the missile launcher show this face only once unlocked.
      const char* faceName = i == 2 ? "aircraftUnlocked" : i == 3 ? "missileLauncherUnlocked" : nullptr;
      // The icon, caption and price lie in this face and not directly in the button. That way a
      // locked button can hide them together and show the lock instead. The first two get a face
      // as well, named "lavaButton.face" and "meteorButton.face".
      SceneObject* unlocked = f.Fill(faceName ? faceName : std::string(slot.name) + ".face", face);
      f.Picture(std::string(slot.name) + ".icon", unlocked, slot.icon, Anchor::Left, {52, 34}, {68, 68});
      f.KeyLabel(f.Node(std::string(slot.name) + ".caption", unlocked, Anchor::Bottom, {0, 36}, {kRowButton.x - 4, 66}), slot.key,
                 28, true, kSoftText);
      f.Label(f.Node(std::string(slot.name) + ".price", unlocked, Anchor::Right, {-62, 34}, {110, 44}), slot.price, 34, true,
              kGoldText);
      // The first two power-ups have no lock, so their face stays visible and nothing more is
      // stored for them.
      if (i < 2) continue;
      const bool aircraft = i == 2;
      SceneObject* locked = f.Fill(aircraft ? "aircraftLocked" : "missileLauncherLocked", face);
      f.Paint(locked, HudIcon::Lock)->raycastTarget = false;
      SceneObject* caption = f.Node(aircraft ? "aircraftLockedText" : "missileLauncherLockedText", locked, Anchor::Bottom,
                                    {0, 75}, {kRowButton.x - 4, 134});
      f.KeyLabel(caption, aircraft ? "UNLOCKS AT LEVEL 5" : "UNLOCKS AT LEVEL 10", 28, true);
      // Starts in the locked state, with the lock showing and the face hidden. Exactly one of the
      // two should be visible, so code that changes one has to change the other.
      f.Hidden(unlocked);
      if (aircraft) {
        ui->aircraftUnlocked = unlocked;
        ui->aircraftLocked = locked;
        // The caption is stored separately from the lock it lies in, so it can be animated without
        // moving the lock.
        ui->aircraftLockedText = RectOf(caption);
      } else {
        ui->missileLauncherUnlocked = unlocked;
        ui->missileLauncherLocked = locked;
        ui->missileLauncherLockedText = RectOf(caption);
      }
    }
  }

  // Coins, settings ---------------------------------------------------------------------------

  void TopBar(SceneObject* layer) {
    // The pivot is the panel's own top left corner, so the offset is the margin to the screen: 36
    // units in and 56 down. A wider panel grows to the right and keeps that margin.
    SceneObject* coins = f.Node("coinPanel", layer, Anchor::TopLeft, {36, -56}, {330, 100}, {0, 1});
    f.Paint(coins, HudIcon::CoinPanel)->raycastTarget = false;
    f.Picture("coinPanel.icon", coins, HudIcon::Coin, Anchor::Left, {50, 0}, {84, 84});
    SceneObject* holder = f.Node("coinPanel.amount", coins, Anchor::Left, {104, 0}, {210, 90}, {0, 0.5f});
    // One label serves both the manager and the start panel. A write through either shows in the
    // same place, so they have to agree on the amount.
    ui->moneyText = f.Label(f.Fill("moneyText", holder), "0", 52, true, kTextColor, engine::ui::TextAnchor::MiddleLeft);
    ui->coinPanel = RectOf(coins);
    // The reason this runs after the panels: they receive the coin panel and its label here, and
    // the checks would skip that silently if they did not exist yet.
    if (ui->gamePanel) ui->gamePanel->coinPanelRect = ui->coinPanel;
    if (ui->mainPanel) ui->mainPanel->moneyText = ui->moneyText;
    engine::ui::Button* settings = f.Button("settingsButton", layer, HudIcon::Settings, Anchor::TopRight, {-96, -106}, {112, 112});
    HudFactory::Bind(settings, ui, &UIManager::OnClick_SettingsButton);
    ui->settingsButton = RectOf(&settings->GetSceneObject());
  }

  // End screen -------------------------------------------------------------------------------

  VellTemplate::EndPanel* EndScreen(SceneObject* canvas) {
    auto* panel = PanelObject<VellTemplate::EndPanel>(canvas, "endPanel");
    // Goes on the panel object and not in the safe area, so the dimming also covers the margins
    // outside it.
    f.Backdrop(&panel->GetSceneObject());
    SceneObject* root = Content(f, panel);
    // Both outcomes are built into the one panel, each hidden under its own root. The panel shows
    // the one that applies.
    panel->success = WonScreen(root, panel);
    panel->fail = LostScreen(root, panel);
    return panel;
  }

  VellTemplate::EndPanelContainer WonScreen(SceneObject* root, VellTemplate::EndPanel* panel) {
    SceneObject* self = f.Hidden(f.Fill("EndPanel.success", root));
    // Called first so that the paper draws behind the title, stars and card that follow.
    Confetti(self);
    SceneObject* title = f.Node("EndPanel.success.title", self, Anchor::Center, {0, 600}, {1040, 160});
    f.KeyLabel(title, "LEVEL COMPLETED!", 84, true, kGoldText);
    // Stars with a side of 170 lie 220 apart and the middle one is 204 wide, so 220 - 85 - 102 =
    // 33 units remain between neighbours.
    panel->wonStars = StarRow(f.Node("EndPanel.success.stars", self, Anchor::Center, {0, 380}, {720, 220}), 170, 220);
    SceneObject* earned = f.Node("EarnedCoins", self, Anchor::Center, {0, 150}, {620, 240});
    f.Paint(earned, HudIcon::Card)->raycastTarget = false;
    f.KeyLabel(f.Node("EarnedCoins.caption", earned, Anchor::Top, {0, -50}, {600, 60}), "EARNED", 44, true, kSoftText);
    f.Picture("EarnedCoins.coin", earned, HudIcon::Coin, Anchor::Center, {-130, -30}, {100, 100});
    ui->earnedCoinText = f.Label(f.Node("earnedCoinText", earned, Anchor::Center, {50, -30}, {260, 110}), "0", 84, true,
                                 kGoldText);
    // Attached to the label's own object, where the counter finds the text it has to write.
    CoinCount(&ui->earnedCoinText->GetSceneObject());

    engine::ui::Button* doubleCoins =
        f.Button("doubleCoinAdsButton", self, HudIcon::GoldButton, Anchor::Center, {0, -170}, {640, 160});
    f.KeyLabel(f.Fill("doubleCoinAdsButton.caption", &doubleCoins->GetSceneObject()), "DOUBLE COINS", 60, true, kInkText);
    f.Picture("doubleCoinAdsButton.badge", &doubleCoins->GetSceneObject(), HudIcon::AdBadge, Anchor::TopRight, {-20, -4},
              {90, 48});
    HudFactory::Bind(doubleCoins, ui, &UIManager::OnClick_DoubleCoinAds);
    // This button and the "CONTINUE" one share a position, so they must not be visible together.
    // The start state is the plain one: continue shows, while the offer and its refusal are
    // hidden.
    f.Hidden(&doubleCoins->GetSceneObject());
    ui->doubleCoinAdsButton = &doubleCoins->GetSceneObject();

    engine::ui::Button* noThanks = f.Button("doubleCoinNoThanksButton", self, HudIcon::PlainButton, Anchor::Center,
                                            {0, -330}, {420, 90}, "NO THANKS", 44);
    HudFactory::Bind(noThanks, ui, &UIManager::OnClick_DoubleCoinNoThanks);
    f.Hidden(&noThanks->GetSceneObject());
    ui->doubleCoinNoThanksButton = &noThanks->GetSceneObject();

    engine::ui::Button* next = f.Button("successContinueButton", self, HudIcon::GreenButton, Anchor::Center, {0, -170},
                                        {620, 160}, "CONTINUE", 58);
    HudFactory::Bind(next, panel, &VellTemplate::EndPanel::OnPressRestart);
    ui->successContinueButton = &next->GetSceneObject();
    // Filled by position: the screen's root, its title, its button. The lost screen returns the
    // same order, and swapping two would still compile because they have the same type.
    return {RectOf(self), RectOf(title), RectOf(&next->GetSceneObject())};
  }

  // Paper bursting from the bottom corners behind the won screen's title, stars and coins.
  void Confetti(SceneObject* screen) {
    // A full-size holder keeps the pieces apart from the texts and carries the component that
    // moves them.
    SceneObject* holder = f.Fill("EndPanel.success.confetti", screen);
    auto* confetti = holder->AddComponent<VellTemplate::Confetti>();
    constexpr std::array<glm::vec4, 5> kPaper{{{1.00f, 0.82f, 0.25f, 1},
                                              {0.30f, 0.78f, 0.40f, 1},
                                              {0.35f, 0.62f, 1.00f, 1},
                                              {1.00f, 0.45f, 0.45f, 1},
                                              {1.00f, 1.00f, 1.00f, 1}}};
    for (int i = 0; i < kConfettiPieces; ++i) {
      // Sizes and colours come from the index, so they are the same on each run. Widths cycle
      // through 22, 28 and 34, heights through 12 and 18, colours through five. Piece 7 is 28 by
      // 18 and blue. The mix repeats after 30 pieces.
      SceneObject* piece = f.Hidden(f.Node(holder->Name() + "." + std::to_string(i), holder, Anchor::Bottom, {0, 0},
                                           {22.0f + static_cast<float>(i % 3) * 6, 12.0f + static_cast<float>(i % 2) * 6}));
      auto* paper = piece->AddComponent<engine::ui::Image>();
      paper->color = kPaper[static_cast<std::size_t>(i) % kPaper.size()];
      // Paper may fly over the buttons, so it must not catch their taps.
      paper->raycastTarget = false;
      confetti->pieces.emplace_back(RectOf(piece));
    }
  }

  // The earned coins count up with a chime that rises as they grow.
  void CoinCount(SceneObject* label) {
    auto* count = label->AddComponent<VellTemplate::CountUp>();
    auto* tick = label->AddComponent<engine::AudioSource>();
    // Without this the chime could sound as soon as the label becomes active, before any coin is
    // counted. The counter gets the source below and decides when to play it.
    tick->SetPlayOnAwake(false);
    tick->SetClip(art::Sounds::Get("coin"));
    count->tick = tick;
  }

  VellTemplate::EndPanelContainer LostScreen(SceneObject* root, VellTemplate::EndPanel* panel) {
    SceneObject* self = f.Hidden(f.Fill("EndPanel.fail", root));
    SceneObject* title = f.Node("EndPanel.fail.title", self, Anchor::Center, {0, 460}, {1040, 160});
    f.KeyLabel(title, "LEVEL FAILED!", 84, true, {1.0f, 0.42f, 0.38f, 1});
    f.Picture("EndPanel.fail.icon", self, HudIcon::EnemiesIcon, Anchor::Center, {0, 150}, {240, 240});
    engine::ui::Button* retry = f.Button("OnPressRestart", self, HudIcon::GreenButton, Anchor::Center, {0, -170}, {620, 160},
                                         "TRY AGAIN", 58);
    // Calls the same method as "CONTINUE" on the won screen. The call carries no argument, so the
    // panel has to know the outcome by itself.
    HudFactory::Bind(retry, panel, &VellTemplate::EndPanel::OnPressRestart);
    return {RectOf(self), RectOf(title), RectOf(&retry->GetSceneObject())};
  }

  VellTemplate::TutorialPanel* Tutorial(SceneObject* canvas) {
    auto* panel = PanelObject<VellTemplate::TutorialPanel>(canvas, "tutorialPanel");
    SceneObject* root = Content(f, panel);
    // The hint places its label and hand about this point, well up the field: the label lands
    // between the level's bars and the ditch spots, the hand on the spots, clear of the wall.
    SceneObject* hint = f.Fill("tutorialPanel.hint", root);
    // Moves the hint and what lies in it together. The label at -250 ends up 500 units above the
    // safe area's centre and the hand at -500 ends up 250 above it.
    RectOf(hint)->anchoredPosition = {0, 750};
    // The plate is the label's own, so that it goes wherever the tutorial moves the label.
    // Narrow enough to keep clear of the speed button as it breathes (the hint scales it to 1.1).
    SceneObject* box = f.Node("instruction", hint, Anchor::Center, {0, -250}, {680, 170});
    f.Paint(box, HudIcon::Card)->raycastTarget = false;
    // The text goes on the plate's object itself and not on a child, so the stored label and its
    // plate share one rectangle.
    panel->instruction = f.KeyLabel(box, "TAP & HOLD TO CONTROL", 56, true);
    panel->hand = f.Picture("hand", hint, HudIcon::Hand, Anchor::Center, {0, -500}, {150, 150});
    return panel;
  }

  // Popups -------------------------------------------------------------------------------------

  void UnlockedEnemy(SceneObject* layer) {
    SceneObject* window = nullptr;
    SceneObject* popup = Popup(layer, "unlockedEnemyPanel", {940, 1240}, window);
    Title(window, "NEW ENEMY!");
    // Has the same centre as the ring made next and is larger, 640 against 460, so 90 units of it
    // show on each side.
    Shine(window, "unlockedEnemyPanel.shine", {0, -420}, 640);
    SceneObject* ring = &f.Picture("unlockedEnemyPanel.showcase", window, HudIcon::Showcase, Anchor::Top, {0, -420}, {460, 460})->GetSceneObject();
    // The new enemy itself, drawn by the showcase's camera (the game scene points it there).
    f.Picture("unlockedEnemyView", ring, HudIcon::PlainButton, Anchor::Center, {0, 0}, {440, 440});
    // Empty until a new enemy is announced, when the name is written in.
    ui->unlockedEnemyName = f.Label(f.Node("unlockedEnemyName", window, Anchor::Top, {0, -700}, {860, 100}), "", 76, true);
    f.KeyLabel(f.Node("unlockedEnemyPanel.stoppedBy", window, Anchor::Top, {0, -800}, {860, 60}), "STOPPED BY", 40, true, kSoftText);
    // The game hides the obstacles that do not stop the new enemy; the rest close up, centred.
    SceneObject* row = f.Node("affectedObstacleCards.row", window, Anchor::Top, {0, -940}, {900, 190});
    // Must equal the 225 used for the cards' starting places below. Otherwise the cards would jump
    // when the layout first places them.
    row->AddComponent<RowLayout>()->spacing = 225;
    for (std::size_t i = 0; i < kCardOrder.size(); ++i) {
      // Goes through kCardOrder, so the first card is index 3, Freeze, and the last is index 0,
      // Ditch. This differs from the button order, and the list filled below follows the cards.
      const ObstacleSlot& obstacle = kObstacles[kCardOrder[i]];
      SceneObject* card = f.Node(std::string("affectedObstacleCards.") + obstacle.type, row, Anchor::Center,
                                 {-337.5f + 225.0f * static_cast<float>(i), 0}, {220, 190});
      f.Paint(card, HudIcon::ObstacleButton)->raycastTarget = false;
      f.Picture(card->Name() + ".icon", card, obstacle.icon, Anchor::Top, {0, -66}, {96, 96});
      f.KeyLabel(f.Node(card->Name() + ".caption", card, Anchor::Bottom, {0, 38}, {214, 68}), obstacle.key, 28, true,
                 kInkText);
      ui->affectedObstacleCards.emplace_back(card);
    }
    engine::ui::Button* exit = f.Button("OnClick_ExitUnlockedEnemyPanel", window, HudIcon::GreenButton, Anchor::Bottom,
                                        {0, 110}, {540, 130}, "CONTINUE", 52);
    HudFactory::Bind(exit, ui, &UIManager::OnClick_ExitUnlockedEnemyPanel);
    ui->unlockedEnemyPanel = RectOf(popup);
  }

  void UnlockedPowerUp(SceneObject* layer) {
    SceneObject* window = nullptr;
    SceneObject* popup = Popup(layer, "powerUpUnlockedPanel", {900, 900}, window);
    Title(window, "NEW POWER-UP!");
    // Builds the contents for one power-up. Both sets share the window and the same place and
    // start hidden, so one of them has to be shown before the popup opens. Captures by reference,
    // which is fine because it is used only within this method.
    const auto content = [&](const std::string& name, HudIcon icon, const std::string& key) {
      SceneObject* holder = f.Hidden(f.Node(name, window, Anchor::Center, {0, 40}, {860, 460}));
      Shine(holder, name + ".shine", {0, -150}, 520);
      f.Picture(name + ".icon", holder, icon, Anchor::Top, {0, -150}, {260, 260});
      f.KeyLabel(f.Node(name + ".caption", holder, Anchor::Bottom, {0, 90}, {860, 80}), key, 64, true);
      f.KeyLabel(f.Node(name + ".unlocked", holder, Anchor::Bottom, {0, 20}, {860, 60}), "UNLOCKED!", 44, true, kGoldText);
      return holder;
    };
    ui->unlockedAircraft = content("unlockedAircraft", HudIcon::Aircraft, "AIRCRAFT");
    ui->unlockedMissileLauncher = content("unlockedMissileLauncher", HudIcon::MissileLauncher, "MISSILE LAUNCHER");
    engine::ui::Button* exit = f.Button("OnClick_ExitUnlockedPowerUpPanel", window, HudIcon::GreenButton, Anchor::Bottom,
                                        {0, 110}, {540, 130}, "CONTINUE", 52);
    HudFactory::Bind(exit, ui, &UIManager::OnClick_ExitUnlockedPowerUpPanel);
    ui->powerUpUnlockedPanel = popup;
  }

  void UpgradePopup(SceneObject* layer) {
    SceneObject* window = nullptr;
    SceneObject* popup = Popup(layer, "upgradePopupPanel", {900, 820}, window);
    Title(window, "NOT ENOUGH COINS!");
    f.KeyLabel(f.Node("upgradePopupPanel.offer", window, Anchor::Top, {0, -250}, {820, 70}), "GET FREE COINS", 48, true, kSoftText);
    // Passes the centre anchor because the coin it lies behind is placed from the window's centre,
    // not from the top edge.
    Shine(window, "upgradePopupPanel.shine", {-120, 20}, 300, Anchor::Center);
    f.Picture("upgradePopupPanel.coin", window, HudIcon::Coin, Anchor::Center, {-120, 20}, {130, 130});
    // The number of coins on offer is written in later; "0" is a placeholder. It stands right of
    // the coin, which lies at -120.
    ui->popupFreeCoinText = f.Label(f.Node("popupFreeCoinText", window, Anchor::Center, {70, 20}, {260, 130}), "0", 96, true, kGoldText);
    engine::ui::Button* free = f.Button("OnClick_FreeCoinAds", window, HudIcon::GoldButton, Anchor::Bottom, {0, 130}, {520, 150});
    f.KeyLabel(f.Fill("OnClick_FreeCoinAds.caption", &free->GetSceneObject()), "FREE", 56, true, kInkText);
    f.Picture("OnClick_FreeCoinAds.badge", &free->GetSceneObject(), HudIcon::AdBadge, Anchor::TopRight, {-16, -4}, {90, 48});
    HudFactory::Bind(free, ui, &UIManager::OnClick_FreeCoinAds);
    HudFactory::Bind(CloseButton(window, "OnClick_ExitUpgradePopup"), ui, &UIManager::OnClick_ExitUpgradePopup);
    ui->upgradePopupPanel = RectOf(popup);
  }

  void RateUs(SceneObject* layer) {
    SceneObject* window = nullptr;
    SceneObject* popup = Popup(layer, "rateUsPopup", {940, 860}, window);
    Title(window, "RATE US");
    f.KeyLabel(f.Node("rateUsPopup.question", window, Anchor::Top, {0, -220}, {860, 70}), "DO YOU LIKE THE GAME?", 46, true, kSoftText);
    // The stars are this object's only children, in order from left to right, so a star's place
    // among them is its rating less one.
    SceneObject* stars = f.Node("starsParent", window, Anchor::Center, {0, 20}, {860, 170});
    for (int i = 0; i < 5; ++i) {
      const std::string name = "OnHover_Star" + std::to_string(i + 1);
      // The stars lie at x = -336, -168, 0, 168 and 336. At a width of 160 they leave 8 units
      // between them, and the outer edge at 416 stays within the row's half width of 430.
      engine::ui::Button* star = f.Button(name, stars, HudIcon::PlainButton, Anchor::Center, {-336 + 168.0f * i, 0}, {160, 160});
      SceneObject* object = &star->GetSceneObject();
      // The filled star must be the first child; the empty one draws behind it from the button itself.
      f.Hidden(&f.Picture(name + ".filled", object, HudIcon::StarFilled, Anchor::Center, {0, 0}, {150, 150})->GetSceneObject());
      // The button is made with a plain look, then its own image gets the outline star's sprite
      // and colour. The outline is therefore the button's face and not another child, which leaves
      // the filled star as the first one.
      const HudLook empty = LookFor(HudIcon::StarEmpty, {150, 150});
      auto* face = object->GetComponent<engine::ui::Image>();
      face->sprite = empty.sprite;
      face->color = empty.color;
      // The handler outlives this builder: it holds references to what it calls, never the builder.
      HudFactory::Answer(star);
      // One method serves five stars and is told which by the star's rectangle, so the usual
      // binding without arguments does not fit. The check on both references turns a late tap into
      // nothing if either object is gone.
      star->onClick.Subscribe(ui, [manager = engine::Ref<UIManager>(ui), rect = engine::Ref<RectTransform>(RectOf(object))] {
        if (manager && rect) manager->OnHover_Star(*rect);
      });
    }
    ui->starsParent = RectOf(stars);
    engine::ui::Button* send = f.Button("sendRatingButton", window, HudIcon::GreenButton, Anchor::Bottom, {0, 130}, {480, 140}, "SEND", 60);
    HudFactory::Bind(send, ui, &UIManager::OnClick_Rate);
    ui->sendRatingButton = RectOf(&send->GetSceneObject());
    // Lies at nearly the same place as the send button, so it is meant to appear when that button
    // goes.
    SceneObject* thanks = f.Hidden(f.Node("thanksForRatingText", window, Anchor::Bottom, {0, 140}, {860, 160}));
    f.KeyLabel(thanks, "THANK YOU FOR RATING!", 56, true, kGoldText);
    ui->thanksForRatingText = RectOf(thanks);
    HudFactory::Bind(CloseButton(window, "OnClick_ExitRateUs"), ui, &UIManager::OnClick_ExitRateUs);
    ui->rateUsPopup = RectOf(popup);
  }

  void Settings(SceneObject* layer) {
    SceneObject* window = nullptr;
    SceneObject* popup = Popup(layer, "settingsPanel", {900, 780}, window);
    Title(window, "SETTINGS");
    // The rows are 180 units apart. The manager's fields are passed by reference and filled in by
    // the call, so the four fields of a row must belong to the same setting; a mix-up would still
    // compile.
    Toggle(window, "MUSIC", "musicToggle", "OnClick_MusicToggle", -260, &UIManager::OnClick_MusicToggle, ui->musicToggleSwitch, ui->musicToggleBgOn,
           ui->musicToggleBgOff, ui->musicToggleText);
    Toggle(window, "SOUND", "soundToggle", "OnClick_SoundToggle", -440, &UIManager::OnClick_SoundToggle, ui->soundToggleSwitch, ui->soundToggleBgOn,
           ui->soundToggleBgOff, ui->soundToggleText);
    Toggle(window, "VIBRATION", "vibrationToggle", "OnClick_VibrationToggle", -620, &UIManager::OnClick_VibrationToggle, ui->vibrationToggleSwitch,
           ui->vibrationToggleBgOn, ui->vibrationToggleBgOff, ui->vibrationToggleText);
    HudFactory::Bind(CloseButton(window, "OnClick_ExitSettings"), ui, &UIManager::OnClick_ExitSettings);
    ui->settingsPanel = RectOf(popup);
  }

  // One settings row; `prefix` names its parts (musicToggleSwitch, musicToggleBgOn, ...).
  void Toggle(SceneObject* window, const std::string& key, const std::string& prefix, const std::string& handlerName,
              float y, void (UIManager::*handler)(), UIManager::Rect& knob, UIManager::Object& bgOn, UIManager::Object& bgOff,
              UIManager::Label& text) {
    // The pivot at the left edge lines the three names up at x = -380 whatever their length.
    f.KeyLabel(f.Node(prefix + ".name", window, Anchor::Top, {-380, y}, {420, 90}, {0, 0.5f}), key, 50, true, kTextColor,
               engine::ui::TextAnchor::MiddleLeft);
    engine::ui::Button* button =
        f.Button(handlerName, window, HudIcon::PlainButton, Anchor::Top, {170, y}, {240, 110});
    SceneObject* object = &button->GetSceneObject();
    // The two backgrounds have the same place and size, and the "on" one is made second and covers
    // this one. Both start active, so the row first looks switched on, in agreement with the knob
    // and the text "ON".
    SceneObject* off = f.Node(prefix + "BgOff", object, Anchor::Left, {0, 0}, {200, 96}, {0, 0.5f});
    f.Paint(off, HudIcon::ToggleOff)->raycastTarget = false;
    SceneObject* on = f.Node(prefix + "BgOn", object, Anchor::Left, {0, 0}, {200, 96}, {0, 0.5f});
    f.Paint(on, HudIcon::ToggleOn)->raycastTarget = false;
    // The knob sits on the track's centre, 50 units to the right when on.
    SceneObject* track = f.Node(prefix + ".track", object, Anchor::Left, {100, 0}, {0, 0});
    // The track is a point at the middle of the 200 unit background, so the knob's x is a plain
    // offset. On is 50, which puts the knob between 108 and 192 from the left edge; off at -50
    // would span 8 to 92.
    SceneObject* knobObject =
        &f.Picture(prefix + "Switch", track, HudIcon::ToggleKnob, Anchor::Center, {50, 0}, {84, 84})->GetSceneObject();
    // Wide enough for the longest word for "off" on one line.
    text = f.Label(f.Node(prefix + "Text", window, Anchor::Top, {368, y}, {150, 90}), "ON", 38, true, kSoftText);
    HudFactory::Bind(button, ui, handler);
    // The three assignments and the text above are this method's real output. They write into the
    // manager's fields through the parameters.
    knob = RectOf(knobObject);
    bgOn = on;
    bgOff = off;
  }

  // The screen opens out of the loading screen's colour, over everything and taking no taps.
  void SceneFade() {
    // A root object with its own canvas, because the HUD canvas sorts at 10 and could not cover
    // other canvases from there.
    SceneObject* fade = f.Fill("SceneFade", nullptr);
    fade->AddComponent<engine::ui::Canvas>()->sortOrder = kSceneFadeSortOrder;
    auto* cover = fade->AddComponent<engine::ui::Image>();
    cover->color = kLoadingBackgroundColor;
    cover->raycastTarget = false;
    // Added last, when the image it fades is already on the same object.
    fade->AddComponent<VellTemplate::ScreenFade>();
  }

  void RewardWarning(SceneObject* layer) {
    SceneObject* warning = f.Hidden(f.Node("rewardWarning", layer, Anchor::Center, {0, 380}, {1000, 160}));
    // The label sits on the hidden object itself, so showing the text means activating the label's
    // own object. The divisors are written as floats because 235 / 255 in whole numbers would be
    // 0.
    ui->rewardWarning = f.Label(warning, "", 80, true, {1.0f, 235 / 255.0f, 4 / 255.0f, 1});
  }

  HudFactory f;
  // Not owned: the manager belongs to its scene object and lives on after the builder.
  UIManager* ui = nullptr;
};

}  // namespace

// The builder is a temporary destroyed at the end of this statement, while the returned manager
// stays in the scene. Click handlers therefore have to refer to the manager or a panel, never to
// the builder.
VellTemplate::UIManager* BuildHud(engine::Scene& scene) { return HudBuilder(scene).Build(); }
