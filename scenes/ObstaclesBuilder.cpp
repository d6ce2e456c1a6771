#include "scenes/ObstaclesBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "art/Models.h"
#include "art/models/Materials.h"
#include "art/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Tags.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/obstacles/Ditch.h"
#include "game/obstacles/Energy.h"
#include "game/obstacles/FreezeController.h"
#include "game/obstacles/InputManager.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/obstacles/TutorialManager.h"
#include "game/state/GameManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundEffect.h"
#include "scenes/DataNode.h"
#include "scenes/DragPlacementBuilder.h"
#include "scenes/HudFactory.h"

namespace {

using engine::SceneObject;

// Below the HUD's canvas (10), so that a press on a button never reaches the field. The
// tutorial's overlay sits between them and takes no presses at all: the HUD's popups and end
// screens cover the lesson instead of the lesson covering them.
constexpr int kPlayAreaSortOrder = 0;
constexpr int kTutorialSortOrder = 5;
// The art's frost wall is this wide; the trigger may be set wider or narrower in the data.
constexpr float kSweeperArtWidth = 24;

template <class T>
T* Found(engine::Scene& scene, const std::string& name) {
  SceneObject* object = scene.Find(name);
  T* found = object ? object->GetComponent<T>() : nullptr;
  if (!found) engine::Log::Warning("Obstacles: the HUD has no \"{}\" to wire; it stays unused", name);
  return found;
}

SceneObject* FoundObject(engine::Scene& scene, const std::string& name) {
  SceneObject* object = scene.Find(name);
  if (!object) engine::Log::Warning("Obstacles: the HUD has no \"{}\" to wire; it stays unused", name);
  return object;
}

// Durations, distances and spacings: above 0, and far from where positions stop being numbers.
constexpr float kMostLength = 10000;
constexpr float kMostEnergy = 1000000;

float Positive(const DataNode& node, float fallback) {
  const float value = node.FloatIn(-kMostLength, kMostLength, fallback);
  if (value > 0) return value;
  node.Report(fmt::format("expected a number above 0; using {}", fallback));
  return fallback;
}

void PlayArea(engine::Scene& scene, const DataNode& node) {
  SceneObject* canvas = scene.CreateObject("PlayAreaCanvas");
  canvas->AddComponent<engine::ui::Canvas>()->sortOrder = kPlayAreaSortOrder;
  engine::ui::RectTransform::Of(*canvas);
  SceneObject* area = scene.CreateObject("InputManager", &canvas->transform);
  engine::ui::RectTransform::Of(*area).Stretch();
  area->AddComponent<VellTemplate::InputManager>()->maxDistance = Positive(node["inputMaxDistance"], 100);
}

Energy* EnergyStore(engine::Scene& scene, const DataNode& node) {
  auto* energy = scene.CreateObject("Energy")->AddComponent<Energy>();
  energy->maxEnergy = node["maxEnergy"].FloatIn(-kMostEnergy, kMostEnergy, energy->maxEnergy);
  if (!(energy->maxEnergy >= 0)) {
    node["maxEnergy"].Report("the maximum energy must not be negative; using 100");
    energy->maxEnergy = 100;
  }
  energy->energy = node["energy"].FloatIn(-kMostEnergy, kMostEnergy, energy->energy);
  if (!(energy->energy >= 0 && energy->energy <= energy->maxEnergy)) {
    node["energy"].Report(fmt::format("the starting energy must be within 0 and {}; clamped", energy->maxEnergy));
    energy->ChangeEnergy(0);
  }
  energy->energyBar = Found<engine::ui::Image>(scene, "energyBar");
  energy->energyText = Found<engine::ui::Text>(scene, "energyText");
  if (energy->energyText) energy->energyText->richText = true;
  energy->bar2x = FoundObject(scene, "bar2x");
  return energy;
}

void BindButtons(engine::Scene& scene, ObstacleManager* obstacles) {
  struct Handler {
    const char* name;
    void (ObstacleManager::*call)();
  };
  for (const Handler& h : {Handler{"OnClick_ActivateDitch", &ObstacleManager::OnClick_ActivateDitch},
                           Handler{"OnClick_ActivateSandBag", &ObstacleManager::OnClick_ActivateSandBag},
                           Handler{"OnClick_ActivateRazorWire", &ObstacleManager::OnClick_ActivateRazorWire},
                           Handler{"OnClick_ActivateFreeze", &ObstacleManager::OnClick_ActivateFreeze}})
    HudFactory::Bind(Found<engine::ui::Button>(scene, h.name), obstacles, h.call);
}

ObstacleManager* Manager(engine::Scene& scene, const DataNode& node, Energy* energy) {
  auto* obstacles = scene.CreateObject("ObstacleManager")->AddComponent<ObstacleManager>();
  obstacles->ditchRespawnDelay = Positive(node["ditchRespawnDelay"], obstacles->ditchRespawnDelay);
  obstacles->freezeDuration = Positive(node["freezeDuration"], obstacles->freezeDuration);
  obstacles->energy = energy;
  obstacles->ditchCover = FoundObject(scene, "ditchCover");
  obstacles->sandbagCover = FoundObject(scene, "sandbagCover");
  obstacles->razorWireCover = FoundObject(scene, "razorWireCover");
  obstacles->freezeCover = FoundObject(scene, "freezeCover");
  SceneObject* sound = scene.CreateObject("ditchSound", &obstacles->GetSceneObject().transform);
  auto* source = sound->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(art::Sounds::Get("dig"));
  obstacles->ditchSound = source;
  BindButtons(scene, obstacles);
  // The warning pops in from nothing, and only when nothing is showing: it must start at zero.
  if (SceneObject* warning = FoundObject(scene, "energyWarning")) warning->transform.SetLocalScale(glm::vec3(0));
  return obstacles;
}

// One diggable spot: the collider on the spot itself, its marked lid that sinks and rises, and
// the water in the pit that shows while the spot is open.
void Spot(engine::Scene& scene, SceneObject& holder, std::size_t index, glm::vec3 at, float size) {
  const std::string name = "Ditch." + std::to_string(index);
  SceneObject* spot = art::Models::DitchSpot(scene);
  spot->SetName(name);
  spot->transform.SetParent(&holder.transform);
  spot->transform.SetPosition(at);
  spot->transform.SetLocalScale({size, 1, size});
  spot->SetTag(std::string(engine::Tags::Ditch));
  spot->SetLayer(engine::Layers::Ditch);
  spot->AddComponent<engine::BoxCollider>()->SetStatic(true);
  auto* ditch = spot->AddComponent<Ditch>();
  for (engine::Transform* child : spot->transform.Children()) {
    SceneObject& part = child->GetSceneObject();
    if (part.Name() == "ground") ditch->parent = &part;
    if (part.Name() == "obstacleControl") ditch->obstacleControl = &part;
    part.SetName(name + "." + part.Name());
  }
  if (ditch->obstacleControl) {
    // The open pit's water: a drawn segment that touches it sinks in and shrinks away.
    ditch->obstacleControl->SetTag(std::string(engine::Tags::ObstacleParentControl));
    auto* water = ditch->obstacleControl->AddComponent<engine::BoxCollider>();
    water->SetSize({0.9f, 0.4f, 0.9f});
    water->SetCenter({0, -0.1f, 0});
    water->SetStatic(true);
    ditch->obstacleControl->SetActive(false);
  }
}

struct SpotGrid {
  std::vector<glm::vec3> centers;
  float size = 0;
};

constexpr int kMostSpots = 4096;
// Narrow where the enemies close in on the gate, wider up the field where they are spread out.
const std::vector<int> kRowColumns{3, 3, 5, 5, 5, 5, 7};

// How many spots each row holds: a list with a count per row, or one count for `rows` rows.
std::vector<int> RowColumns(const DataNode& grid) {
  const DataNode columns = grid["columns"];
  if (columns.Exists() && !columns.IsArray()) {
    // One past the most spots is enough to be refused; a huge count must not be allocated.
    const int rows = std::clamp(grid["rows"].IntOr(static_cast<int>(kRowColumns.size())), 0, kMostSpots + 1);
    return std::vector<int>(static_cast<std::size_t>(rows), columns.IntOr(1));
  }
  std::vector<int> counts = columns.IntsOr(kRowColumns);
  if (grid.Has("rows") && grid["rows"].IntOr(0) != static_cast<int>(counts.size()))
    grid["rows"].Report(fmt::format("the columns list has {} rows; the list wins", counts.size()));
  return counts;
}

// Rows across the field from `origin` (the middle of the row nearest the base) towards the
// enemies, each row centred on the origin's x: rows may widen as the enemies' path does.
SpotGrid ReadGrid(const DataNode& node) {
  const DataNode grid = node["grid"];
  SpotGrid spots;
  const glm::vec3 origin = grid["origin"].Vec3Or({0, 0, 8});
  const std::vector<int> rows = RowColumns(grid);
  const float spacing = Positive(grid["spacing"], 2.8f);
  spots.size = Positive(grid["size"], 2.3f);
  long total = 0;
  for (int columns : rows) total += columns;
  const bool counted = !rows.empty() && std::all_of(rows.begin(), rows.end(), [](int n) { return n >= 1; });
  if (!counted || total > kMostSpots) {
    grid.Report(fmt::format("the grid needs 1 to {} spots and every row at least one; no ditches are placed", kMostSpots));
    return spots;
  }
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (int column = 0; column < rows[row]; ++column) {
      const float x = spacing * (static_cast<float>(column) - static_cast<float>(rows[row] - 1) * 0.5f);
      spots.centers.push_back(origin + glm::vec3(x, 0, spacing * static_cast<float>(row)));
    }
  return spots;
}

void Ditches(engine::Scene& scene, const DataNode& node) {
  const SpotGrid grid = ReadGrid(node);
  SceneObject* holder = scene.CreateObject("Ditches");
  for (std::size_t i = 0; i < grid.centers.size(); ++i) Spot(scene, *holder, i, grid.centers[i], grid.size);
}

// A text on its own card: shown and hidden with the text, it covers nothing while unused.
engine::ui::Text* TutorialCard(HudFactory& f, SceneObject* panel, const std::string& name, const std::string& key,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize) {
  SceneObject* card = f.Node(name, panel, anchor, position, size);
  f.Paint(card, HudIcon::Card)->raycastTarget = false;
  engine::ui::Text* text = f.KeyLabel(card, key, fontSize, true);
  text->raycastTarget = false;
  return text;
}

// The overlay and its hand take no presses: the lesson is a press on the field beneath them.
TutorialManager* Tutorial(engine::Scene& scene, const DataNode& node, ObstacleManager* obstacles) {
  HudFactory f(scene);
  SceneObject* root = f.Fill("TutorialManager", nullptr);
  root->AddComponent<engine::ui::Canvas>()->sortOrder = kTutorialSortOrder;
  auto* tutorial = root->AddComponent<TutorialManager>();
  SceneObject* panel = f.SafeArea("TutorialManager.tutorialPanel", root);
  tutorial->tutorialPanel = panel->GetComponent<engine::ui::RectTransform>();
  // The digging card sits under the level label, clear of the spots it asks for and of the speed
  // button, and is slim so that the enemies entering the field stay in sight. The energy card, shown once the game
  // runs again, sits just above the energy bar it speaks of, over the castle's walls.
  tutorial->ditchTutorialText =
      TutorialCard(f, panel, "ditchTutorialText", node["ditchText"].StringOr("PRESS THE MARKED GROUND TO DIG A DITCH"),
                   Anchor::Top, {0, -420}, {740, 116}, 38);
  tutorial->energyTutorialText =
      TutorialCard(f, panel, "energyTutorialText", node["energyText"].StringOr("DIGGING COSTS ENERGY. IT REFILLS OVER TIME."),
                   Anchor::Bottom, {0, 590}, {960, 150}, 34);
  engine::ui::Image* hand = f.Picture("tutorialHand", panel, HudIcon::Hand, Anchor::Center, {0, 0}, {130, 130});
  hand->raycastTarget = false;
  hand->GetTransform().SetLocalScale(glm::vec3(0));
  hand->GetSceneObject().SetActive(false);
  tutorial->tutorialHand = &hand->Rect();
  SceneObject* from = scene.CreateObject("tutorialHandStartPoint");
  from->transform.SetPosition(node["handStartPoint"].Vec3Or({-5.6f, 0, 19.2f}));
  SceneObject* to = scene.CreateObject("tutorialHandEndPoint");
  to->transform.SetPosition(node["handEndPoint"].Vec3Or({5.6f, 0, 19.2f}));
  tutorial->tutorialHandStartPoint = from;
  tutorial->tutorialHandEndPoint = to;
  panel->SetActive(false);
  obstacles->tutorialManager = tutorial;
  return tutorial;
}

// The wall of frost that the freeze sends up the field: hidden until a freeze, a trigger volume
// tagged "FreezeActivator" (the enemies it touches freeze themselves), its start and end points,
// and the freeze sound, which plays whenever its object is shown.
void FreezeSweep(engine::Scene& scene, const DataNode& node, ObstacleManager* obstacles) {
  SceneObject* wall = art::Models::FreezeSweeper(scene);
  wall->SetName("freezeActivator");
  wall->SetTag(std::string(engine::Tags::FreezeActivator));
  wall->SetLayer(engine::Layers::IgnoreRaycast);
  const glm::vec3 size = node["activatorSize"].Vec3Or({26, 4, 2.5f});
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) node["activatorSize"].Report("every side must be above 0");
  const glm::vec3 box = glm::max(size, glm::vec3(0.1f));
  wall->transform.SetLocalScale({box.x / kSweeperArtWidth, 1, 1});
  auto* volume = wall->AddComponent<engine::BoxCollider>();
  volume->SetSize(box / glm::vec3(box.x / kSweeperArtWidth, 1, 1));  // the object's scale widens it again
  volume->SetCenter({0, box.y / 2, 0});
  volume->SetTrigger(true);
  SceneObject* from = scene.CreateObject("freezeActivatorStartPoint");
  from->transform.SetPosition(node["activatorStartPoint"].Vec3Or({0, 0, 3}));
  SceneObject* to = scene.CreateObject("freezeActivatorEndPoint");
  to->transform.SetPosition(node["activatorEndPoint"].Vec3Or({0, 0, 70}));
  wall->transform.SetPosition(from->transform.Position());
  wall->SetActive(false);
  obstacles->freezeActivator = wall;
  obstacles->freezeActivatorStartPoint = from;
  obstacles->freezeActivatorEndPoint = to;

  SceneObject* sound = scene.CreateObject("freezeAudioSource", &obstacles->GetSceneObject().transform);
  sound->SetActive(false);
  obstacles->freezeAudioSource =
      VellTemplate::SoundEffect::AddTo(*sound, art::Sounds::Get("freeze"), VellTemplate::SoundPriority::Player)->Source();

  // A thawed enemy looks again as one fresh from the pool does.
  const auto* game = VellTemplate::GameManager::instance;
  obstacles->enemyDefaultMaterial = game && game->enemyMaterial ? game->enemyMaterial : art::Materials::EnemyDefault();
  obstacles->enemyIceMaterial = art::Materials::EnemyIce();
}

// The freeze lesson's overlay: a card that says what to do and a hand that points at enemies.
// Like the digging lesson's, it takes no presses, so the taps it asks for reach the field. The
// card sits low, over the castle's walls, clear of the frozen field the hand points into.
void FreezeLesson(engine::Scene& scene, const DataNode& node) {
  HudFactory f(scene);
  SceneObject* root = f.Fill("FreezeController", nullptr);
  root->AddComponent<engine::ui::Canvas>()->sortOrder = kTutorialSortOrder;
  auto* controller = root->AddComponent<FreezeController>();
  SceneObject* panel = f.Fill("freezeTutorialPanel", root);
  controller->freezeTutorialPanel = panel->GetComponent<engine::ui::RectTransform>();
  TutorialCard(f, panel, "freezeTutorialText", node["tutorialText"].StringOr("TAP FROZEN ENEMIES TO SHATTER THEM"),
               Anchor::Bottom, {0, 560}, {900, 116}, 38);
  engine::ui::Image* hand = f.Picture("freezeTutorialHand", panel, HudIcon::Hand, Anchor::Center, {0, 0}, {150, 150});
  hand->raycastTarget = false;
  hand->Rect().pivot = {0.42f, 0.95f};  // the fingertip: the hand hangs below what it points at
  controller->freezeTutorialHand = &hand->Rect();
  panel->SetActive(false);
}

}  // namespace

std::vector<art::GroundHole> DitchHoles(const DataNode& data) {
  const SpotGrid grid = ReadGrid(data["ditches"]);
  std::vector<art::GroundHole> holes;
  for (glm::vec3 center : grid.centers) holes.push_back({{center.x, center.z}, glm::vec2(grid.size)});
  return holes;
}

void BuildObstacles(engine::Scene& scene, const DataNode& data) {
  PlayArea(scene, data["obstacles"]);
  Energy* energy = EnergyStore(scene, data["energy"]);
  ObstacleManager* obstacles = Manager(scene, data["obstacles"], energy);
  BuildDragPlacement(scene, data["dragPlacement"], *obstacles);
  Ditches(scene, data["ditches"]);
  Tutorial(scene, data["tutorial"], obstacles);
  FreezeSweep(scene, data["freeze"], obstacles);
  FreezeLesson(scene, data["freeze"]);
}
