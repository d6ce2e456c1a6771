/*
 * Builds a playable scene in code and lets a test drive it frame by frame. The constructor first
 * resets the global state that outlives an engine, then loads a scene whose registered builder is
 * Build, which creates the components and links them to one another. A test then places enemies,
 * queues pointer events and steps time, and reads the results through the public pointers. Those
 * pointers refer to objects held by the engine's scene, so they are good only while the engine
 * lives. The destructor takes the engine down before it puts the globals back.
 */
#pragma once
// A small battlefield for the digging tests: a camera looking down the field, the play-area
// element on its own canvas, the HUD record with four obstacle buttons and their frames, energy,
// the obstacle manager, ditch spots where a test wants them and, on request, the level-1
// tutorial and the freeze (its wall, sound, ice look and FreezeController with its lesson).
// Presses go through the engine's input queue and the UI as a finger's would.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Tags.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/Enemy.h"
#include "game/obstacles/Ditch.h"
#include "game/obstacles/Energy.h"
#include "game/obstacles/FreezeController.h"
#include "game/obstacles/InputManager.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/obstacles/TutorialManager.h"
#include "game/state/GameLevelFlow.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundEffect.h"
#include "services/Analytics.h"
#include "tests/support/RecordedAnalytics.h"
#include "tests/support/Stepping.h"

namespace diggingtest {

using testsupport::kFrame;
// One id for all pointer events, so that a press, its moves and its release belong to the same
// finger.
constexpr int kTouch = 1;

using testsupport::RecordedAnalytics;

// A test names only what it changes, as in {.energy = 100}; the other fields keep their defaults.
// Designated initialisers must follow the order of declaration, so moving a field can break a test
// that sets several.
struct WorldOptions {
  int level = 2;
  float energy = 50;
  float regeneration = 0;  // energy per second from the level's start
  bool tutorial = false;
  bool freeze = false;
  // World positions of the spots, one ditch for each; an empty list gives a field without any.
  std::vector<glm::vec3> ditches{{0, 0, 10}};
};

// The freeze's wall runs from z = 2 to z = 42 in its 2 s: 20 units a second.
inline constexpr float kWallStartZ = 2, kWallEndZ = 42;

// The scene builder captures this, so a world has to stay where it was constructed. The unique_ptr
// member rules out copying, and the declared destructor keeps the compiler from adding a move.
class DiggingWorld {
 public:
  std::unique_ptr<engine::Engine> engine;
  // Filled through the recording backend installed by the constructor and read by EventCount.
  std::vector<AnalyticsEvent> analytics;
  VellTemplate::UIManager* ui = nullptr;
  VellTemplate::LevelManager* level = nullptr;
  VellTemplate::InputManager* input = nullptr;
  UpgradeManager* upgrades = nullptr;
  Energy* energy = nullptr;
  ObstacleManager* obstacles = nullptr;
  // Stays null unless the options ask for the tutorial; likewise the freezer, wall and freeze
  // sound below without the freeze option.
  TutorialManager* tutorial = nullptr;
  FreezeController* freezer = nullptr;
  engine::SceneObject* wall = nullptr;
  engine::AudioSource* freezeSound = nullptr;
  VellTemplate::SoundEffect* freezeSoundEffect = nullptr;
  engine::Camera* camera = nullptr;
  // In the order of the options' positions, so ditches[0] is the first one listed.
  std::vector<Ditch*> ditches;
  std::vector<Enemy*> enemies;

  // The order matters: prefs, time scale, analytics backend and scene level are set before the
  // engine exists, so that the scene is built under them. When the constructor returns, Build has
  // filled the pointers and one frame has run.
  explicit DiggingWorld(WorldOptions options = {}) : _options(std::move(options)) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::DeleteAll();
    engine::Haptics::Clear();
    // A game left paused by an earlier test would make Seconds return at once, since it stops at a
    // time scale of zero.
    engine::Time::SetTimeScale(1);
    Analytics::SetBackend(std::make_unique<RecordedAnalytics>(analytics));
    VellTemplate::GameManager::sceneLevel = _options.level;
    engine = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine);
    // The window size goes in before the scene is built, and ScreenOf's pixel positions are used
    // with this portrait window.
    engine::Input::SetWindowSize({1080, 1920});
    engine->Scenes().Register(0, "Digging", [this](engine::Scene& scene) { Build(scene); });
    engine->Scenes().LoadSceneNow(0);
    Frames(1);
  }
  ~DiggingWorld() {
    // Reset by hand because members are destroyed in reverse order: engine is declared first and
    // would otherwise outlive the analytics list and the pointers below it.
    engine.reset();
    // Dropped after the engine, so events sent during teardown still have a backend, and before
    // the analytics list that it was given is destroyed.
    Analytics::SetBackend(nullptr);
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    VellTemplate::GameManager::sceneLevel.reset();
  }

  void Frames(int n = 1) { testsupport::StepFrames(*engine, n); }
  // Whole frames until `seconds` more of game time have passed, or the game pauses.
  void Seconds(double seconds) {
    // The small allowance absorbs rounding in the summed frame times; without it a clock a hair
    // short of the target would cost one frame more.
    const double until = engine::Time::GameTime() + seconds - 1e-6;
    while (engine::Time::GameTime() < until && engine::Time::TimeScale() > 0) engine->Frame(kFrame);
  }
  // Whole frames of real time, for a paused game.
  void RealSeconds(double seconds) {
    // Unscaled time runs on while the time scale is zero, where Seconds would not step at all.
    const double until = engine::Time::UnscaledTime() + seconds - 1e-6;
    while (engine::Time::UnscaledTime() < until) engine->Frame(kFrame);
  }

  // Drops the depth of the projected point and keeps its pixel position.
  glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
  // A finger goes down on the ground point and stays; the press is seen in the next frame.
  void PressAt(glm::vec3 world) { Pointer(engine::PointerPhase::Down, ScreenOf(world)); }
  // Moves the finger without pressing it, so a PressAt or PressScreen has to come first for a
  // drag.
  void MoveTo(glm::vec3 world) { Pointer(engine::PointerPhase::Move, ScreenOf(world)); }
  void PressScreen(glm::vec2 screen) { Pointer(engine::PointerPhase::Down, screen); }
  void MoveScreen(glm::vec2 screen) { Pointer(engine::PointerPhase::Move, screen); }
  // Lifts the finger where it last was, so that the release adds no movement of its own.
  void Release() { Pointer(engine::PointerPhase::Up, _lastPointer); }
  // Takes two frames, one for the press and one for the release, because each pointer event steps
  // the engine once.
  void Tap(glm::vec3 world) {
    PressAt(world);
    Release();
  }

  // An enemy without an agent: it stands where it is put. Frozen, its body box gives way to a
  // slightly larger shatter box on a child, as a real enemy's does.
  Enemy* MakeEnemy(glm::vec3 position, bool immuneToDitch = false) {
    // The counter is not set back by ClearEnemies, so names stay distinct for the whole life of
    // the world.
    engine::SceneObject* object = engine->Scenes().ActiveScene()->CreateObject("enemy" + std::to_string(++_enemies));
    object->SetTag(std::string(engine::Tags::Enemy));
    object->SetLayer(engine::Layers::Enemy);
    object->transform.SetPosition(position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize({0.6f, 1.8f, 0.6f});
    // Half the height of 1.8 puts the box from y = 0 to y = 1.8, standing on the enemy's origin.
    box->SetCenter({0, 0.9f, 0});
    engine::SceneObject* splash = engine->Scenes().ActiveScene()->CreateObject(object->Name() + ".waterSplashEffect", &object->transform);
    auto* effect = splash->AddComponent<engine::ParticleSystem>();
    // Starts inactive, so a test can tell by the active flag that a fall has switched the splash
    // on.
    splash->SetActive(false);
    auto* enemy = object->AddComponent<Enemy>();
    enemy->col = box;
    enemy->isImmuneToDitch = immuneToDitch;
    enemy->waterSplashEffect = effect;
    engine::SceneObject* shatter = engine->Scenes().ActiveScene()->CreateObject(object->Name() + ".iceShatterCollider", &object->transform);
    shatter->SetLayer(engine::Layers::Enemy);
    auto* ball = shatter->AddComponent<engine::BoxCollider>();
    ball->SetSize({1, 2.2f, 1});
    // With a height of 2.2 around 0.9 it spans y = -0.2 to 2, which is 0.2 beyond the body box on
    // every side, as 1 against 0.6 is across.
    ball->SetCenter({0, 0.9f, 0});
    ball->SetTrigger(true);
    // Off while the enemy is not frozen, so that only the body box takes part in contacts.
    ball->SetEnabled(false);
    enemy->iceShatterCollider = ball;
    enemy->skinnedMeshRenderer = object->AddComponent<engine::MeshRenderer>();
    // Two sources, because a fall is expected to switch on just one of them; they start inactive
    // so that the choice shows.
    for (int i = 0; i < 2; ++i) {
      engine::SceneObject* sound = engine->Scenes().ActiveScene()->CreateObject(object->Name() + ".splash" + std::to_string(i), &object->transform);
      enemy->splashAudioSources.emplace_back(sound->AddComponent<engine::AudioSource>());
      sound->SetActive(false);
    }
    enemies.push_back(enemy);
    return enemy;
  }
  // Takes every enemy off the field, as the pool would.
  void ClearEnemies() {
    // Deactivated, not destroyed: a pointer a test still holds stays valid, though the list
    // forgets it.
    for (Enemy* enemy : enemies) enemy->GetSceneObject().SetActive(false);
    enemies.clear();
  }

  int EventCount(std::string_view name) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const AnalyticsEvent& e : analytics) n += e.name == name;
    return n;
  }
  // Frames and buttons share one index: 0 ditch, 1 sandbag, 2 razor wire, 3 freeze.
  engine::SceneObject& Frame(std::size_t i) const { return *ui->selectedObstacleFrames[i]; }
  engine::SceneObject& Button(std::size_t i) const { return *ui->obstacleButtons[i]; }
  // Local height of the ground piece: 0 when closed, -1 when fully dug. The spot's vertical scale
  // is 1, so these are world units too.
  float Height(const Ditch& ditch) const { return ditch.parent->transform.LocalPosition().y; }

 private:
  // Queues the event before stepping, so that the frame run here is the one that handles it. The
  // position is kept for Release.
  void Pointer(engine::PointerPhase phase, glm::vec2 screen) {
    engine::Input::QueuePointer({phase, kTouch, screen});
    _lastPointer = screen;
    Frames(1);
  }

  // The order follows the links: the canvas comes before whatever hangs on it, energy before the
  // obstacle manager that points to it, and that manager before Tutorial and Freeze, which both
  // store their objects in it.
  void Build(engine::Scene& scene) {
    auto* game = scene.CreateObject("GameManager")->AddComponent<VellTemplate::GameManager>();
    game->level = _options.level;
    level = scene.CreateObject("LevelManager")->AddComponent<VellTemplate::LevelManager>();
    upgrades = scene.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
    // A single entry, so the level's regeneration is whatever the option says.
    upgrades->energyRegenerationSpeeds = {_options.regeneration};

    engine::SceneObject* view = scene.CreateObject("MainCamera");
    view->transform.SetPosition({0, 20, -6});
    // Pitched 55 degrees down from a height of 20, the view's centre meets the ground 20 / tan 55,
    // or about 14 units, ahead: near z = 8, close to the default ditch at z = 10.
    view->transform.SetEulerAngles({55, 0, 0});
    camera = view->AddComponent<engine::Camera>();
    camera->isMain = true;

    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::ui::RectTransform::Of(*canvas);
    engine::SceneObject* area = scene.CreateObject("InputManager", &canvas->transform);
    // Stretched over the whole canvas, so a press anywhere on the field can land on it.
    engine::ui::RectTransform::Of(*area).Stretch();
    input = area->AddComponent<VellTemplate::InputManager>();
    Hud(scene, canvas);

    energy = scene.CreateObject("Energy")->AddComponent<Energy>();
    energy->energy = _options.energy;
    energy->energyBar = scene.CreateObject("energyBar", &canvas->transform)->AddComponent<engine::ui::Image>();
    energy->energyText = scene.CreateObject("energyText", &canvas->transform)->AddComponent<engine::ui::Text>();
    energy->bar2x = scene.CreateObject("bar2x", &canvas->transform);

    obstacles = scene.CreateObject("ObstacleManager")->AddComponent<ObstacleManager>();
    obstacles->energy = energy;
    obstacles->ditchCover = scene.CreateObject("ditchCover");
    obstacles->sandbagCover = scene.CreateObject("sandbagCover");
    obstacles->razorWireCover = scene.CreateObject("razorWireCover");
    obstacles->freezeCover = scene.CreateObject("freezeCover");
    if (_options.tutorial) Tutorial(scene, canvas);
    if (_options.freeze) Freeze(scene, canvas);
    for (glm::vec3 at : _options.ditches) ditches.push_back(MakeDitch(scene, at));
  }

  void Hud(engine::Scene& scene, engine::SceneObject* canvas) {
    ui = scene.CreateObject("UIManager")->AddComponent<VellTemplate::UIManager>();
    ui->levelFlow = &VellTemplate::GameLevelFlow::Instance();
    const char* names[] = {"Ditch", "SandBag", "RazorWire", "Freeze"};
    for (int i = 0; i < 4; ++i) {
      // Small buttons in the top corner, out of the way of the field's presses.
      engine::SceneObject* button = scene.CreateObject(std::string("button.") + names[i], &canvas->transform);
      auto& rect = engine::ui::RectTransform::Of(*button);
      rect.SetAnchors({0, 1}, {0, 1});
      // Steps of 110 for buttons 100 wide leave gaps of 10; the four sit at x = 60, 170, 280 and
      // 390.
      rect.anchoredPosition = {60.0f + 110 * i, -60};
      rect.sizeDelta = {100, 100};
      // Button and frame are added in the same pass, which keeps their indices matched.
      ui->obstacleButtons.emplace_back(button);
      ui->selectedObstacleFrames.emplace_back(scene.CreateObject(std::string("frame.") + names[i]));
    }
    engine::SceneObject* warning = scene.CreateObject("energyWarning", &canvas->transform);
    ui->energyWarning = &engine::ui::RectTransform::Of(*warning);
    // Starts both inactive and at zero scale, so showing the warning takes a change to each.
    warning->transform.SetLocalScale(glm::vec3(0));
    warning->SetActive(false);
    engine::SceneObject* ads = scene.CreateObject("fullEnergyAdsButton", &canvas->transform);
    ui->fullEnergyAdsButton = &engine::ui::RectTransform::Of(*ads);
  }

  // Needs obstacles to exist already, since its last step hands the tutorial to that manager.
  void Tutorial(engine::Scene& scene, engine::SceneObject* canvas) {
    engine::SceneObject* root = scene.CreateObject("TutorialManager");
    tutorial = root->AddComponent<TutorialManager>();
    engine::SceneObject* panel = scene.CreateObject("TutorialManager.tutorialPanel", &canvas->transform);
    tutorial->tutorialPanel = &engine::ui::RectTransform::Of(*panel);
    engine::SceneObject* hand = scene.CreateObject("tutorialHand", &panel->transform);
    tutorial->tutorialHand = &engine::ui::RectTransform::Of(*hand);
    hand->transform.SetLocalScale(glm::vec3(0));
    tutorial->ditchTutorialText = scene.CreateObject("ditchTutorialText", &panel->transform)->AddComponent<engine::ui::Text>();
    tutorial->energyTutorialText =
        scene.CreateObject("energyTutorialText", &panel->transform)->AddComponent<engine::ui::Text>();
    engine::SceneObject* from = scene.CreateObject("tutorialHandStartPoint");
    // The hand's path runs 8 units across the field, from x = -4 to x = 4 at z = 12.
    from->transform.SetPosition({-4, 0, 12});
    engine::SceneObject* to = scene.CreateObject("tutorialHandEndPoint");
    to->transform.SetPosition({4, 0, 12});
    tutorial->tutorialHandStartPoint = from;
    tutorial->tutorialHandEndPoint = to;
    // Hidden last, once its children are in place; the tutorial has to open it.
    panel->SetActive(false);
    obstacles->tutorialManager = tutorial;
  }

  // Four seconds of a quiet tone: long enough to outlast the freeze sound's fade.
  static std::shared_ptr<const engine::AudioClip> Tone() {
    // One channel of 32000 samples, played at 8000 a second.
    const std::vector<float> samples(4 * 8000, 0.1f);
    return engine::AudioClip::FromFloat("tone", samples, 1, 8000);
  }

  // Like Tutorial, fills in fields of the obstacle manager and so has to run after it is created.
  void Freeze(engine::Scene& scene, engine::SceneObject* canvas) {
    wall = scene.CreateObject("freezeActivator");
    wall->SetTag(std::string(engine::Tags::FreezeActivator));
    wall->SetLayer(engine::Layers::IgnoreRaycast);
    auto* volume = wall->AddComponent<engine::BoxCollider>();
    volume->SetSize({20, 3, 1});
    // Centred at half its height, the wall covers y = 0 to 3 and x = -10 to 10, taller than an
    // enemy's shatter box, which ends at 2.
    volume->SetCenter({0, 1.5f, 0});
    volume->SetTrigger(true);
    // Inactive until a freeze sends it out, so it touches nobody before then.
    wall->SetActive(false);
    engine::SceneObject* from = scene.CreateObject("freezeActivatorStartPoint");
    from->transform.SetPosition({0, 0, kWallStartZ});
    engine::SceneObject* to = scene.CreateObject("freezeActivatorEndPoint");
    to->transform.SetPosition({0, 0, kWallEndZ});
    obstacles->freezeActivator = wall;
    obstacles->freezeActivatorStartPoint = from;
    obstacles->freezeActivatorEndPoint = to;
    engine::SceneObject* sound = scene.CreateObject("freezeAudioSource");
    sound->SetActive(false);
    freezeSoundEffect = VellTemplate::SoundEffect::AddTo(*sound, Tone(), VellTemplate::SoundPriority::Player);
    freezeSound = freezeSoundEffect->Source();
    obstacles->freezeAudioSource = freezeSound;
    // Two separate materials, so a test can tell a frozen enemy from a normal one by which it
    // wears.
    obstacles->enemyDefaultMaterial = engine::Material::Create(engine::ShaderKind::Lit, glm::vec4(1), "normal");
    obstacles->enemyIceMaterial = engine::Material::Create(engine::ShaderKind::FadeToColor, glm::vec4(1), "ice");
    obstacles->enemyIceMaterial->SetFloat("_PassingtoColorA", 0.6f);

    freezer = scene.CreateObject("FreezeController")->AddComponent<FreezeController>();
    engine::SceneObject* panel = scene.CreateObject("freezeTutorialPanel", &canvas->transform);
    freezer->freezeTutorialPanel = &engine::ui::RectTransform::Of(*panel);
    engine::SceneObject* hand = scene.CreateObject("freezeTutorialHand", &panel->transform);
    freezer->freezeTutorialHand = &engine::ui::RectTransform::Of(*hand);
    panel->SetActive(false);
  }

  // A 2 x 2 spot: the closed collider covers it whole, the open trigger its middle.
  Ditch* MakeDitch(engine::Scene& scene, glm::vec3 at) {
    // Read before the new ditch joins the list, so the number in the name equals its index: the
    // first is Ditch.0.
    const std::string name = "Ditch." + std::to_string(ditches.size());
    engine::SceneObject* spot = scene.CreateObject(name);
    spot->transform.SetPosition(at);
    // Collider sizes are in local units and get doubled across the ground: size 1 covers 2 units,
    // and the opened size of 0.5 covers 1.
    spot->transform.SetLocalScale({2, 1, 2});
    spot->SetTag(std::string(engine::Tags::Ditch));
    spot->SetLayer(engine::Layers::Ditch);
    spot->AddComponent<engine::BoxCollider>();
    auto* ditch = spot->AddComponent<Ditch>();
    // Despite the field's name this is a child of the spot. Only this piece sinks, so the spot and
    // its collider stay at ground level.
    ditch->parent = scene.CreateObject(name + ".ground", &spot->transform);
    engine::SceneObject* control = scene.CreateObject(name + ".obstacleControl", &spot->transform);
    control->SetActive(false);
    ditch->obstacleControl = control;
    return ditch;
  }

  // Kept as a member because Build reads it from the scene's callback, not from the constructor's
  // argument.
  WorldOptions _options;
  glm::vec2 _lastPointer{0};
  int _enemies = 0;
};

}  // namespace diggingtest
