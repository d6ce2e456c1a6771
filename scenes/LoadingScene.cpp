/*
 * Builds the loading scene: long-lived managers, start-up service objects, and a canvas with the
 * title picture, game name, progress bar, label and tip. BuildLoadingScene makes the managers
 * first, then the services and the canvas, and last the LoadingSceneManager, which is handed the
 * bar's fill image and the analytics component. EnsureLongLivedManagers reuses the same Add
 * helpers but first looks at each manager's static instance, so a run that skips this scene still
 * gets them. The GameManager alone takes values from the scene's data file, inside an engine
 * batch.
 */
#include "scenes/LoadingScene.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "art/icons/IconPainter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Textures.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/AnalyticsInitializer.h"
#include "game/state/DataManager.h"
#include "game/state/GameManager.h"
#include "game/state/LoadingSceneManager.h"
#include "presentation/localization/TeskLocalize.h"
#include "scenes/DataNode.h"
#include "scenes/SoundsBuilder.h"
#include "services/CrashReportingInitializer.h"
#include "services/PushNotificationObject.h"
#include "services/SocialInitializer.h"
#include "template/DelayManager.h"

namespace {

using engine::ui::RectTransform;

// The look of the loading screen, about the middle of the canvas.
constexpr glm::vec4 kTitleColor{0.96f, 0.80f, 0.33f, 1};
constexpr glm::vec4 kBarFrameColor{0.20f, 0.21f, 0.24f, 1};
constexpr glm::vec4 kBarFillColor{0.98f, 0.75f, 0.16f, 1};
constexpr glm::vec4 kLabelColor{0.92f, 0.92f, 0.92f, 1};
constexpr glm::vec4 kTipColor{0.70f, 0.74f, 0.82f, 1};

// One line of advice under the bar, a different one as the player's level goes up.
constexpr const char* kTips[] = {
    "A DITCH HOLDS THREE ENEMIES, THEN CLOSES.",
    "DRAW SANDBAGS ACROSS THE ROAD TO HOLD A CROWD.",
    "FREEZE THE FIELD, THEN TAP FROZEN ENEMIES TO SHATTER THEM.",
    "A FALL INTO A DITCH PAYS MORE THAN A SHOT.",
    "UPGRADE YOUR SOLDIERS TO MAKE THEM SHOOT FASTER.",
};

// Levels walk through kTips in order and wrap round: level 1 gives index 0, level 5 index 4, level
// 6 index 0 again. A level below 1 counts as 1, so a bad saved value still picks a valid tip.
std::string TipFor(int level) {
  constexpr int count = static_cast<int>(std::size(kTips));
  return kTips[((std::max(level, 1) - 1) % count + count) % count];
}

// The game's own picture (its icon's castle), painted once a run; the texture table may have
// been cleared since (tests do), so the id is checked to still hold it.
engine::TextureId TitleArtTexture() {
  constexpr int kPixels = 384;
  // Painted on the first call only and kept for the whole run, so that a cleared texture table
  // costs a new Add and not a new painting.
  static const engine::Bitmap picture = art::IconPainter::PaintAppIcon(kPixels);
  static engine::TextureId id = 0;
  // An id that still resolves proves little, as it may now belong to another texture, so size and
  // pixels are compared as well. The null test comes first because the others read through the
  // pointer, and the sizes come before the long pixel comparison.
  const engine::Bitmap* held = engine::Textures::Get(id);
  if (!held || held->width != picture.width || held->height != picture.height || held->rgba != picture.rgba)
    id = engine::Textures::Add(picture);
  return id;
}
constexpr glm::vec2 kBarSize{760, 56};
constexpr float kBarY = -380;

engine::SceneObject* Child(engine::Scene& scene, const std::string& name, engine::SceneObject& parent) {
  return scene.CreateObject(name, &parent.transform);
}

// Sets position and size only; anchors and pivot stay as the RectTransform has them.
RectTransform& Place(engine::SceneObject& object, glm::vec2 position, glm::vec2 size) {
  RectTransform& rect = RectTransform::Of(object);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

// Leaves the text itself empty: the caller sets it, or adds a TeskLocalize to the same object.
engine::ui::Text& Label(engine::SceneObject& object, float fontSize, glm::vec4 color) {
  auto* text = object.AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  text->minFontSize = fontSize * 0.6f;  // long words of some languages shrink rather than break
  text->raycastTarget = false;
  return *text;
}

// Returns the fill image, not the canvas, because its fillAmount is what shows the progress.
engine::ui::Image* LoadingBarUi(engine::Scene& scene) {
  engine::SceneObject* canvas = scene.CreateObject("LoadingCanvas");
  RectTransform::Of(*canvas);
  canvas->AddComponent<engine::ui::Canvas>();

  engine::SceneObject* background = Child(scene, "Background", *canvas);
  RectTransform::Of(*background).Stretch();
  background->AddComponent<engine::ui::Image>()->color = kLoadingBackgroundColor;

  engine::SceneObject* art = Child(scene, "TitleArt", *canvas);
  Place(*art, {0, 620}, {340, 340});
  auto* picture = art->AddComponent<engine::ui::Image>();
  picture->sprite = {TitleArtTexture(), {0, 0}, {1, 1}};
  picture->raycastTarget = false;

  engine::SceneObject* title = Child(scene, "Title", *canvas);
  Place(*title, {0, 260}, {1000, 200});
  engine::ui::Text& titleText = Label(*title, 120, kTitleColor);  // one line across the 1000-unit title
  titleText.text = "GRAVELMOOR";  // the game's name is the same in every language
  titleText.fontStyle = engine::ui::FontStyle::Bold;
  // Without wrapping, a title too wide for its box can only shrink, down to 72 (0.6 of 120).
  titleText.wrap = false;

  engine::SceneObject* frame = Child(scene, "LoadingBarFrame", *canvas);
  // The frame is 772 by 68, which leaves a border 6 units wide on each side of the bar.
  Place(*frame, {0, kBarY}, kBarSize + glm::vec2(12));
  frame->AddComponent<engine::ui::Image>()->color = kBarFrameColor;

  // A child of the frame, so its zero position keeps it centred there when kBarY changes.
  engine::SceneObject* bar = Child(scene, "loadingBar", *frame);
  Place(*bar, {0, 0}, kBarSize);
  auto* fill = bar->AddComponent<engine::ui::Image>();
  fill->color = kBarFillColor;
  fill->fillMethod = engine::ui::FillMethod::Horizontal;
  fill->fillOrigin = engine::ui::FillOrigin::Left;
  fill->fillAmount = 0;

  engine::SceneObject* label = Child(scene, "LoadingText", *canvas);
  Place(*label, {0, kBarY - 110}, {900, 90});
  Label(*label, 56, kLabelColor);
  label->AddComponent<TeskLocalize>("LOADING");

  engine::SceneObject* tip = Child(scene, "LoadingTip", *canvas);
  Place(*tip, {0, kBarY - 290}, {940, 200});
  engine::ui::Text& tipText = Label(*tip, 40, kTipColor);
  // Raises the floor Label has just set, 0.6 of 40 = 24, so the long tips stay larger.
  tipText.minFontSize = 28;
  // With no saved level the default of 1 shows the first tip.
  tip->AddComponent<TeskLocalize>(TipFor(engine::Prefs::GetInt("level", 1)));
  return fill;
}

void AddDataManager(engine::Scene& scene) { scene.CreateObject("DataManager")->AddComponent<VellTemplate::DataManager>(); }

// The designer's values of the game manager, from assets/scenes/loading.json.
void ApplySceneData(VellTemplate::GameManager& manager) {
  // Without the file the manager keeps its own defaults and enemyMaterial is not set here;
  // FreezeSweep in the obstacles builder falls back to the art's default material when it is null.
  const std::optional<DataNode> file = DataNode::LoadScene("loading");
  if (!file) return;
  const DataNode data = (*file)["gameManager"];
  // A speed of 0 or below never arrives; a huge one leaves the field in one frame.
  constexpr float kLeastSpeed = 0.01f;
  constexpr float kMostSpeed = 1000;
  // Each fallback is the field's present value, so an entry left out of the data changes nothing.
  manager.bulletSpeed = data["bulletSpeed"].FloatIn(kLeastSpeed, kMostSpeed, manager.bulletSpeed);
  manager.enemyNavmeshAgentSpeed =
      data["enemyNavmeshAgentSpeed"].FloatIn(kLeastSpeed, kMostSpeed, manager.enemyNavmeshAgentSpeed);
  manager.creativeEnemyNavmeshAgentSpeed =
      data["creativeEnemyNavmeshAgentSpeed"].FloatIn(kLeastSpeed, kMostSpeed, manager.creativeEnemyNavmeshAgentSpeed);
  manager.simulatePhone = data["simulatePhone"].BoolOr(manager.simulatePhone);
  const DataNode material = data["enemyMaterial"];
  // Made whenever the file loads, even without an "enemyMaterial" entry: white and named
  // "EnemyNormal" then.
  manager.enemyMaterial = engine::Material::Create(engine::ShaderKind::Lit, material["color"].ColorOr(glm::vec4(1)),
                                                   material["name"].StringOr("EnemyNormal"));
}

void AddGameManager(engine::Scene& scene) {
  // Its fields are set before it wakes, also when this runs outside a scene load.
  engine::Engine::Current().BeginBatch();
  auto* manager = scene.CreateObject("GameManager")->AddComponent<VellTemplate::GameManager>();
  ApplySceneData(*manager);
  // Comes after the scene data and before the batch ends, so a level that was asked for is in
  // place when the manager wakes.
  if (VellTemplate::GameManager::sceneLevel) manager->level = *VellTemplate::GameManager::sceneLevel;
  // Has to be reached on each path: the early return for a missing file sits in ApplySceneData, so
  // it can't skip this call.
  engine::Engine::Current().EndBatch();
}

void AddDelayManager(engine::Scene& scene) {
  scene.CreateObject("DelayManager")->AddComponent<VellTemplate::DelayManager>();
}

}  // namespace

// Each manager is checked on its own, so one that already lives is kept while a missing one is
// added. The sound manager is requested without a check here.
void EnsureLongLivedManagers(engine::Scene& scene) {
  if (!VellTemplate::DataManager::instance) AddDataManager(scene);
  if (!VellTemplate::GameManager::instance) AddGameManager(scene);
  if (!VellTemplate::DelayManager::instance) AddDelayManager(scene);
  AddSoundManager(scene);
}

void BuildLoadingScene(engine::Scene& scene) {
  // Always made: a copy made when the scene loads again removes itself.
  AddDataManager(scene);
  AddGameManager(scene);
  AddDelayManager(scene);
  AddSoundManager(scene);

  scene.CreateObject("CrashReporting")->AddComponent<CrashReportingInitializer>();
  scene.CreateObject("SocialInitializer")->AddComponent<SocialInitializer>();
  scene.CreateObject("PushNotificationObject")->AddComponent<PushNotificationObject>();
  // Kept in a variable, unlike the services above, because the LoadingSceneManager needs a pointer
  // to it.
  auto* analytics = scene.CreateObject("analyticsInitializer")->AddComponent<AnalyticsInitializer>();

  // The canvas must exist before the LoadingSceneManager is wired, since its loadingBar points
  // into it.
  engine::ui::Image* bar = LoadingBarUi(scene);
  auto* loading = scene.CreateObject("LoadingSceneManager")->AddComponent<LoadingSceneManager>();
  loading->loadingBar = bar;
  loading->analyticsInitializer = analytics;
}
