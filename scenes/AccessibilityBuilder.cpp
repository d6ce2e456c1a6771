/*
 * Adds four switches to the settings window and gives the HUD an AccessibilityLook filled with the
 * objects it has to change. Everything is found by name in the scene, so the HUD must exist before
 * Build runs. Each switch reads its state from engine::Accessibility and writes through
 * DataManager, while the look receives lists of rects to mirror, images to recolour and extras for
 * the colour-blind safe mode. A missing object costs only the part that needs it, except for the
 * UIManager layer, without which nothing is built.
 */
#include "scenes/AccessibilityBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Accessibility.h"
#include "engine/ui/RectTransform.h"
#include "game/state/DataManager.h"
#include "presentation/hud/AccessibilityLook.h"
#include "presentation/hud/SettingToggle.h"
#include "scenes/HudFactory.h"

namespace {

using engine::SceneObject;
using VellTemplate::DataManager;

constexpr glm::vec4 kSoftText{0.80f, 0.84f, 0.92f, 1};
constexpr float kFirstRowY = -800;
constexpr float kRowSpacing = 150;
// Four rows of 150 and a margin of 40 make 640 units.
constexpr float kGrowth = 4 * kRowSpacing + 40;  // the window's extra height for the rows

// One switch of the panel. The handler text names the button and is the prefix of its parts'
// names, so it must differ from row to row. The getter is a plain function, while the setter is a
// DataManager member that needs an instance to be called on.
struct Row {
  const char* key;
  const char* handler;
  bool (*isOn)();
  void (DataManager::*set)(bool);
};
constexpr std::array<Row, 4> kRows{{
    {"REDUCED MOTION", "OnClick_ReducedMotionToggle", &engine::Accessibility::ReducedMotion, &DataManager::SetReducedMotion},
    {"COLOR-BLIND SAFE", "OnClick_ColorBlindToggle", &engine::Accessibility::ColorBlindSafe, &DataManager::SetColorBlindSafe},
    {"LEFT-HANDED", "OnClick_LeftHandedToggle", &engine::Accessibility::LeftHanded, &DataManager::SetLeftHanded},
    {"LARGER TEXT", "OnClick_LargerTextToggle", &engine::Accessibility::LargerText, &DataManager::SetLargerText},
}};

// What left-handed play mirrors: the two rows and the buttons beside the energy bar.
constexpr const char* kMirrored[] = {
    "OnClick_ActivateDitch", "OnClick_ActivateSandBag", "OnClick_ActivateRazorWire", "OnClick_ActivateFreeze",
    "selectedObstacleFrames.Ditch", "selectedObstacleFrames.SandBag", "selectedObstacleFrames.RazorWire",
    "selectedObstacleFrames.Freeze", "lavaButton", "meteorButton", "aircraftButton", "missileButton",
    "OnClick_ActivateBalloonBomber", "Energy.bar", "energy.icon", "fullEnergyAdsButton", "energyWarning"};

// The bars in the blue, orange, yellow and pink of a palette made for colour-blind eyes.
struct Bar {
  // Name of the scene object that holds the bar's fill image; the rim's name is made from it too.
  const char* fill;
  glm::vec4 safe;
};
constexpr Bar kBars[] = {
    {"levelProgressBar", {0.90f, 0.62f, 0.00f, 1}},
    {"bossHealthBar", {0.80f, 0.47f, 0.65f, 1}},
    {"energyBar", {0.00f, 0.45f, 0.70f, 1}},
    {"newSoldierProgressBar", {0.94f, 0.89f, 0.26f, 1}},
};
constexpr const char* kFrames[] = {"selectedObstacleFrames.Ditch", "selectedObstacleFrames.SandBag",
                                   "selectedObstacleFrames.RazorWire", "selectedObstacleFrames.Freeze"};

class AccessibilityBuilder {
 public:
  explicit AccessibilityBuilder(engine::Scene& scene) : f(scene), scene(scene) {}

  // The rows and the look are independent: without a settings window the look is still built.
  void Build() {
    SceneObject* layer = scene.Find("UIManager");
    if (!layer) {
      engine::Log::Warning("Accessibility: the HUD has no \"UIManager\" layer; the settings are kept but not shown");
      return;
    }
    SettingsRows();
    Look(layer);
  }

 private:
  void SettingsRows() {
    SceneObject* window = scene.Find("settingsPanel.window");
    if (!window) {
      engine::Log::Warning("Accessibility: the HUD has no \"settingsPanel.window\"; the settings have no switches");
      return;
    }
    engine::ui::RectTransform::Of(*window).sizeDelta.y += kGrowth;
    // The rows land at y -800, -950, -1100 and -1250, in the order of kRows.
    for (std::size_t i = 0; i < kRows.size(); ++i) Toggle(window, kRows[i], kFirstRowY - kRowSpacing * static_cast<float>(i));
  }

  // A row like the sound and vibration ones: its name, a switch, and ON or OFF.
  void Toggle(SceneObject* window, const Row& row, float y) {
    const std::string prefix = row.handler;
    // Clear of the switch, which starts 330 units right of the label's left edge.
    f.KeyLabel(f.Node(prefix + ".name", window, Anchor::Top, {-380, y}, {410, 90}, {0, 0.5f}), row.key, 38, true,
               HudFactory::kTextColor, engine::ui::TextAnchor::MiddleLeft);
    engine::ui::Button* button = f.Button(prefix, window, HudIcon::PlainButton, Anchor::Top, {170, y}, {240, 110});
    SceneObject* object = &button->GetSceneObject();
    auto* toggle = object->AddComponent<VellTemplate::SettingToggle>();
    SceneObject* off = f.Node(prefix + ".bgOff", object, Anchor::Left, {0, 0}, {200, 96}, {0, 0.5f});
    // The pictures ignore taps, so a tap on them reaches the button underneath.
    f.Paint(off, HudIcon::ToggleOff)->raycastTarget = false;
    SceneObject* on = f.Node(prefix + ".bgOn", object, Anchor::Left, {0, 0}, {200, 96}, {0, 0.5f});
    f.Paint(on, HudIcon::ToggleOn)->raycastTarget = false;
    // A point without size, 100 units in and so at the middle of the 200-unit background; the
    // knob's position is measured from there.
    SceneObject* track = f.Node(prefix + ".track", object, Anchor::Left, {100, 0}, {0, 0});
    toggle->knob = &engine::ui::RectTransform::Of(
        f.Picture(prefix + ".knob", track, HudIcon::ToggleKnob, Anchor::Center, {0, 0}, {84, 84})->GetSceneObject());
    toggle->bgOn = on;
    toggle->bgOff = off;
    toggle->text = f.Label(f.Node(prefix + ".text", window, Anchor::Top, {368, y}, {150, 90}), "OFF", 38, true, kSoftText);
    toggle->isOn = row.isOn;
    // Called last, once the knob, both backgrounds, the text and the getter are in place.
    toggle->Refresh();
    // The two pointers are copied out so that the callback does not hold on to the row reference.
    const auto isOn = row.isOn;
    const auto set = row.set;
    button->onClick.Subscribe(toggle, [isOn, set] {
      VellTemplate::SoundManager::PlayNamed("click");
      // The new value is the opposite of the one in force at the tap, not of one remembered from
      // building. Without a DataManager the tap only clicks.
      if (DataManager* data = DataManager::instance) (data->*set)(!isOn());
    });
  }

  void Look(SceneObject* layer) {
    auto* look = scene.CreateObject("AccessibilityLook", &layer->transform)->AddComponent<VellTemplate::AccessibilityLook>();
    // The whole HUD canvas is handed over as the root for text, not just the popup layer. Names in
    // kMirrored that the scene lacks are skipped.
    look->textRoot = scene.Find("HudCanvas");
    for (const char* name : kMirrored)
      if (SceneObject* object = scene.Find(name)) look->mirrored.emplace_back(&engine::ui::RectTransform::Of(*object));
    for (const Bar& bar : kBars) Outlined(*look, bar);
    for (const char* name : kFrames) Checked(*look, name);
  }

  // The bar's fill takes its safe colour, and a white rim goes round the whole bar.
  void Outlined(VellTemplate::AccessibilityLook& look, const Bar& bar) {
    SceneObject* fill = scene.Find(bar.fill);
    auto* image = fill ? fill->GetComponent<engine::ui::Image>() : nullptr;
    if (!image) return;
    // The colour found now is stored beside the safe one, so this must run while the bar still has
    // its normal colour.
    look.recolored.push_back({image, image->color, bar.safe});
    SceneObject* holder = fill->transform.Parent() ? &fill->transform.Parent()->GetSceneObject() : nullptr;
    if (!holder) return;
    // Listed before the rim is added, so the rim is not among them. Moving each part to the end in
    // turn keeps their order: a, b, rim becomes b, rim, a and then rim, a, b.
    const std::vector<engine::Transform*> parts = holder->transform.Children();
    const glm::vec2 size = engine::ui::RectTransform::Of(*holder).sizeDelta;
    // Twelve more than the holder's sizeDelta gives a rim of six units on each side.
    SceneObject* rim = f.Node(std::string(bar.fill) + ".outline", holder, Anchor::Center, {0, 0}, size + glm::vec2(12));
    f.Paint(rim, HudIcon::SelectionFrame)->raycastTarget = false;
    rim->GetComponent<engine::ui::Image>()->color = glm::vec4(1);
    for (engine::Transform* part : parts) part->SetAsLastSibling();  // the rim draws first, under the bar
    look.safeOnly.emplace_back(f.Hidden(rim));
  }

  // A selected obstacle's frame turns white and carries a check mark: seen without its colour.
  void Checked(VellTemplate::AccessibilityLook& look, const char* name) {
    SceneObject* frame = scene.Find(name);
    auto* image = frame ? frame->GetComponent<engine::ui::Image>() : nullptr;
    if (!image) return;
    // As with the bars, the frame's present colour is kept next to the safe one, here white.
    look.recolored.push_back({image, image->color, glm::vec4(1)});
    // Above the button's top edge, which covers the rest of the frame.
    SceneObject* check = f.Node(std::string(name) + ".check", frame, Anchor::Top, {0, 30}, {56, 56});
    f.Paint(check, HudIcon::GreenButton)->raycastTarget = false;
    f.Label(f.Fill(check->Name() + ".mark", check), "\u2714", 40, true);
    // The mark is a child of the check, so the single entry in safeOnly covers both.
    look.safeOnly.emplace_back(f.Hidden(check));
  }

  // Initialised from the constructor's parameter, not from the member of the same name, which is
  // declared after it and is not yet bound at that point.
  HudFactory f;
  engine::Scene& scene;
};

}  // namespace

// The builder is gone when this statement ends, so the callbacks it leaves behind must not refer
// to it.
void BuildAccessibility(engine::Scene& scene) { AccessibilityBuilder(scene).Build(); }
