/*
 * Lays out the part of a level where enemies spawn, walk and attack: walkable ground, the ally
 * base with its gates, spawners, camera points and horde sounds. BuildBattlefield runs the steps
 * in order and gathers the base, the boss point and the spawners in LevelData, which is found or
 * made before they need it. Many objects are looked up by name or component first, so the code
 * works on a furnished scene as well as on an empty one. Gate volumes, dead controls and sound
 * objects are created without such a lookup, so a second call on the same scene would double them.
 * Enemy kinds are read once into shared templates that the spawners then refer to.
 */
#include "scenes/EnemiesBuilder.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Tags.h"
#include "engine/render/Camera.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/EnemyDeadControl.h"
#include "game/enemies/EnemyLooks.h"
#include "game/enemies/EnemySoundEffects.h"
#include "game/enemies/EnemySpawner.h"
#include "game/state/LevelData.h"
#include "presentation/camera/CameraManager.h"
#include "scenes/DataNode.h"

namespace {

using engine::SceneObject;
using Kinds = std::map<std::string, EnemyTemplateRef>;

// Bounds of the designer's values: far beyond any sane tuning, tight enough that no value can
// make a level allocate, wait or fly without end.
constexpr int kMostHealth = 1000000;
// Limits the jump power as well as the two stop speeds.
constexpr float kMostSpeed = 100;
// Above zero, so that scale, radius and height can never shrink a body to nothing.
constexpr float kLeastBody = 0.01f;
constexpr float kMostBody = 100;
constexpr int kMostPooledEnemies = 500;  // every pooled enemy is built when the scene loads
constexpr float kMostInterval = 3600;

// The parent counts only for a new object; one that is found stays where it hangs.
SceneObject* FindOrCreate(engine::Scene& scene, const std::string& name, engine::Transform* parent = nullptr) {
  if (SceneObject* found = scene.Find(name)) return found;
  return scene.CreateObject(name, parent);
}

// Returns the first match in the scene's object order, or null when there is none.
template <class T>
T* FindComponent(const engine::Scene& scene) {
  for (const auto& object : scene.Objects())
    if (T* found = object->GetComponent<T>()) return found;
  return nullptr;
}

// A component already present is kept with its values, which callers such as Base then use as
// fallbacks for the data.
template <class T>
T* Ensure(SceneObject& object) {
  T* found = object.GetComponent<T>();
  return found ? found : object.AddComponent<T>();
}

// The navigation mesh is built over the whole field: a field kilometres wide would take minutes.
constexpr float kMostFieldSide = 1000;

// x is the width and y the length along z. One side out of bounds replaces both: [40, 1200]
// becomes 40 by 96, while 1000 itself is still accepted.
glm::vec2 FieldSize(const DataNode& node) {
  const glm::vec2 fallback(40, 96);
  const glm::vec2 size = node.Vec2Or(fallback);
  if (size.x >= 1 && size.y >= 1 && size.x <= kMostFieldSide && size.y <= kMostFieldSide) return size;
  node.Report(fmt::format("each side must be within 1 to {}; using [{}, {}]", kMostFieldSide, fallback.x, fallback.y));
  return fallback;
}

// Flat walkable ground along z; by default where the game scene lays its ground.
void Ground(engine::Scene& scene, const DataNode& data) {
  const DataNode field = data["battlefield"];
  const DataNode ground = data["ground"];
  SceneObject* object = FindOrCreate(scene, "Battlefield");
  object->SetTag(std::string(engine::Tags::Ground));
  object->SetLayer(engine::Layers::Ground);
  // The battlefield section wins, then the ground section, then the built-in point.
  object->transform.SetPosition(field["position"].Vec3Or(ground["position"].Vec3Or({0, 0, 28})));
  // Chosen by presence, not by validity: a bad size in the battlefield section gives 40 by 96, not
  // the ground section's size.
  const glm::vec2 size = FieldSize(field["size"].Exists() ? field["size"] : ground["size"]);
  Ensure<engine::NavMeshSource>(*object)->SetBox({size.x, 0, size.y});
  FindOrCreate(scene, "EndGenerateItemsParent");
  // The list is optional: when it is missing, Items is empty and nothing is reported.
  for (const DataNode& node : field["deadControls"].Items()) {
    SceneObject* catcher = scene.CreateObject("EnemyDeadControl");
    catcher->transform.SetPosition(node["position"].Vec3Or({0, 0, 6}));
    auto* box = catcher->AddComponent<engine::BoxCollider>();
    // The default is as wide as the default field, 40, and lies across it.
    box->SetSize(node["size"].Vec3Or({40, 2, 1.5f}));
    box->SetStatic(true);
    catcher->AddComponent<EnemyDeadControl>()->col = box;
  }
}

// The "Ignore Raycast" volumes (sensors, drawn segments, the frost) answer only to enemies and
// ditch water: the ground slabs and ditch spots never concern them. Wounds and bullets matter
// only to each other (a bullet's blood burst); a horde's wounds overlap by the hundred.
void KeepApartWhatNeverMeets() {
  using engine::Layers;
  engine::Physics::IgnoreLayerCollision(Layers::IgnoreRaycast, Layers::Ground);
  engine::Physics::IgnoreLayerCollision(Layers::IgnoreRaycast, Layers::Ditch);
  // The loop also meets each layer's own number, which switches off wound against wound and bullet
  // against bullet. Of all the pairs with a wound or a bullet in them, only wound with bullet is
  // left untouched.
  for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer) {
    if (layer != Layers::Bullet) engine::Physics::IgnoreLayerCollision(Layers::Wound, layer);
    if (layer != Layers::Wound) engine::Physics::IgnoreLayerCollision(Layers::Bullet, layer);
  }
}

// A trigger volume tagged "Gate" in front of the wall: touching it is how enemies reach the base.
SceneObject* GateVolume(engine::Scene& scene, SceneObject& base, const std::string& name, const DataNode& node,
                        glm::vec3 position) {
  // A child of the base, so the positions in the data are relative to the base and the volume
  // moves with it.
  SceneObject* gate = scene.CreateObject(name, &base.transform);
  gate->SetTag(std::string(engine::Tags::Gate));
  gate->transform.SetLocalPosition(node["position"].Vec3Or(position));
  auto* volume = gate->AddComponent<engine::BoxCollider>();
  volume->SetSize(node["size"].Vec3Or({12, 2, 1.8f}));
  volume->SetTrigger(true);
  volume->SetStatic(true);
  return gate;
}

// The position in the data is used only when the base is made here; one already in the scene stays
// put. Health, wall and gates are set in both cases.
SceneObject* Base(engine::Scene& scene, const DataNode& node) {
  SceneObject* object = scene.Find("allyBase");
  if (!object) {
    object = scene.CreateObject("allyBase");
    object->transform.SetPosition(node["position"].Vec3Or({0, 0, 0}));
  }
  auto* base = Ensure<AllyBase>(*object);
  base->health = node["health"].FloatIn(1, kMostHealth, base->health);
  // Copied after the data is read, so the base starts at full health whatever number was given.
  base->fullHealth = base->health;
  // The wall reaches past the field's sides: the only way on is through the fallen gates.
  const DataNode wall = node["obstacle"];
  // By default the wall is 46 wide against a field of 40, so it sticks out 3 units on each side.
  // In depth it covers z -2.1 to 0.9, and the gate volumes begin right there, at 1.8 - 0.9 = 0.9,
  // so they can be touched from the field side.
  auto* obstacle = Ensure<engine::NavObstacle>(*object);
  obstacle->SetCenter(wall["center"].Vec3Or({0, 1, -0.6f}));
  obstacle->SetSize(wall["size"].Vec3Or({46, 2, 3}));
  const DataNode gates = node["gates"];
  // An index past the end of the list, or no list at all, gives a missing node, and the default
  // position and size apply without a report.
  SceneObject* left = GateVolume(scene, *object, "Gate.left", gates[0], {-6, 1, 1.8f});
  SceneObject* right = GateVolume(scene, *object, "Gate.right", gates[1], {6, 1, 1.8f});
  // The swinging wings: the game scene's gate models when it has them.
  SceneObject* leftWing = scene.Find("allyBase.gateLeft");
  SceneObject* rightWing = scene.Find("allyBase.gateRight");
  // Without a gate model the trigger volume takes its place, so neither pointer is left null.
  base->leftGate = leftWing ? leftWing : left;
  base->rightGate = rightWing ? rightWing : right;
  return object;
}

// A fresh EnemyTemplate supplies the fallbacks, so a kind needs to list only what differs. The
// model defaults to the kind's own name. Health starts at 1, but damage may be 0.
EnemyTemplateRef ReadKind(const std::string& name, const DataNode& node) {
  auto kind = std::make_shared<EnemyTemplate>();
  kind->name = name;
  kind->model = node["model"].StringOr(name);
  kind->isBoss = node["isBoss"].BoolOr(false);
  kind->maxHealth = node["health"].IntIn(1, kMostHealth, kind->maxHealth);
  kind->damage = node["damage"].IntIn(0, kMostHealth, kind->damage);
  kind->jumpPower = node["jumpPower"].FloatIn(0, kMostSpeed, kind->jumpPower);
  kind->hardStopSpeed = node["hardStopSpeed"].FloatIn(0, kMostSpeed, kind->hardStopSpeed);
  kind->smoothStopSpeed = node["smoothStopSpeed"].FloatIn(0, kMostSpeed, kind->smoothStopSpeed);
  // The whole section may be left out: each lookup in a missing node is missing too and gives
  // false.
  const DataNode immune = node["immuneTo"];
  kind->isImmuneToDitch = immune["ditch"].BoolOr(false);
  kind->isImmuneToSandbag = immune["sandbag"].BoolOr(false);
  kind->isImmuneToRazorWire = immune["razorWire"].BoolOr(false);
  kind->isImmuneToFreeze = immune["freeze"].BoolOr(false);
  kind->scale = node["scale"].FloatIn(kLeastBody, kMostBody, kind->scale);
  kind->radius = node["radius"].FloatIn(kLeastBody, kMostBody, kind->radius);
  kind->height = node["height"].FloatIn(kLeastBody, kMostBody, kind->height);
  return kind;
}

// Returns the shared template, not a copy, so spawners naming the same kind see the same object.
// An unknown name is reported and gives null, which callers have to expect.
EnemyTemplateRef KindNamed(const Kinds& kinds, const DataNode& node) {
  const std::string name = node.String("");
  auto it = kinds.find(name);
  if (it != kinds.end()) return it->second;
  node.Report("no enemy kind \"" + name + "\" in enemyKinds; left out");
  return nullptr;
}

// Numbers and position fall back to what the spawner already has, so an existing spawner keeps
// whatever the data does not mention. The enemy list and the boss are replaced in any case.
void Configure(EnemySpawner& spawner, const DataNode& node, const Kinds& kinds) {
  spawner.GetSceneObject().transform.SetPosition(node["position"].Vec3Or(spawner.GetTransform().Position()));
  spawner.poolCapacity = node["poolCapacity"].IntIn(0, kMostPooledEnemies, spawner.poolCapacity);
  spawner.spawnInterval = node["spawnInterval"].FloatIn(0, kMostInterval, spawner.spawnInterval);
  spawner.creativeSpawnInterval = node["creativeSpawnInterval"].FloatIn(0, kMostInterval, spawner.creativeSpawnInterval);
  // Emptied first, or the kinds from the data would be added to those already there.
  spawner.enemyPrefabs.clear();
  // Unknown kinds drop out while the rest keep their order. A name listed twice is stored twice.
  for (const DataNode& name : node["enemyPrefabs"].Items())
    if (EnemyTemplateRef kind = KindNamed(kinds, name)) spawner.enemyPrefabs.push_back(kind);
  if (spawner.enemyPrefabs.empty()) node["enemyPrefabs"].Report("no enemy kinds; this spawner's levels have no enemies");
  // A spawner without a boss is normal, so the key is tested first; KindNamed would report it as
  // missing.
  spawner.bossPrefab = node.Has("bossPrefab") ? KindNamed(kinds, node["bossPrefab"]) : nullptr;
  // Only a report: the kind stays in place as the boss.
  if (spawner.bossPrefab && !spawner.bossPrefab->isBoss) node["bossPrefab"].Report("this kind is not a boss");
}

// Entry i of the data configures slot i of the level's list, so the order in the file matters.
// Slots beyond the data are left as they are.
void Spawners(engine::Scene& scene, const DataNode& data, LevelData& level) {
  // The map ends with this function, but the templates live on through the references held by the
  // spawners.
  const Kinds kinds = ReadEnemyKinds(data["enemyKinds"]);
  const std::vector<DataNode> items = data["enemySpawners"].Items();
  if (items.empty()) data["enemySpawners"].Report("no spawners; no level has enemies");
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i >= level.enemySpawners.size() || !level.enemySpawners[i]) {
      SceneObject* object = scene.CreateObject("EnemySpawner" + std::to_string(i));
      // i rises by one each turn, so adding a single slot is enough to make index i valid. A slot
      // that exists but is null only gets its spawner.
      if (i >= level.enemySpawners.size()) level.enemySpawners.emplace_back();
      level.enemySpawners[i] = object->AddComponent<EnemySpawner>();
    }
    Configure(*level.enemySpawners[i], items[i], kinds);
  }
}

// An object already in the scene under this name is moved too: position and rotation are written
// in either case.
SceneObject* Point(engine::Scene& scene, const std::string& name, const DataNode& node, glm::vec3 position,
                   glm::vec3 rotation) {
  SceneObject* point = FindOrCreate(scene, name);
  point->transform.SetPosition(node["position"].Vec3Or(position));
  point->transform.SetEulerAngles(node["rotation"].Vec3Or(rotation));
  return point;
}

void Views(engine::Scene& scene, const DataNode& node) {
  // A camera found here keeps its place; the position and rotation in the data serve only one
  // created below.
  engine::Camera* camera = FindComponent<engine::Camera>(scene);
  if (!camera) {
    SceneObject* object = scene.CreateObject("MainCamera");
    object->transform.SetPosition(node["position"].Vec3Or({0, 14, -11.5f}));
    object->transform.SetEulerAngles(node["rotation"].Vec3Or({32, 0, 0}));
    camera = object->AddComponent<engine::Camera>();
    camera->isMain = true;
  }
  engine::Transform& at = camera->GetTransform();
  auto* views = Ensure<VellTemplate::CameraManager>(camera->GetSceneObject());
  views->cam = camera;
  // Falls back to where the camera stands now, so without data the start view is the current view.
  // The other two points have fixed defaults.
  views->startPoint = Point(scene, "startPoint", node["startPoint"], at.Position(), at.EulerAngles());
  views->missileLauncherPoint = Point(scene, "missileLauncherPoint", node["missileLauncherPoint"], {19, 12, -9}, {30, -18, 0});
  views->bossPoint = Point(scene, "bossPoint", node["bossPoint"], {0, 12, 38}, {18, 0, 0});
}

engine::AudioSource* HordeSound(engine::Scene& scene, engine::Transform& parent, const char* name, const char* sound) {
  auto* source = scene.CreateObject(name, &parent)->AddComponent<engine::AudioSource>();
  // The horde sounds must wait for their moment instead of playing as the scene starts.
  source->SetPlayOnAwake(false);
  source->SetClip(EnemyLooks::Sound(sound));  // empty while the game has no such sound: it stays silent
  return source;
}

void HordeSounds(engine::Scene& scene) {
  SceneObject* object = FindOrCreate(scene, "EnemySoundEffects");
  auto* sounds = Ensure<EnemySoundEffects>(*object);
  sounds->beginEnemySound = HordeSound(scene, object->transform, "beginEnemySound", "hordeStart");
  sounds->endEnemySound = HordeSound(scene, object->transform, "endEnemySound", "hordeDefeat");
}

}  // namespace

// Anything but an object, a missing section included, is reported once and gives an empty map;
// each name a spawner then asks for is reported as unknown.
std::map<std::string, EnemyTemplateRef> ReadEnemyKinds(const DataNode& kinds) {
  Kinds read;
  if (!kinds.IsObject()) {
    kinds.Report("expected the enemy kinds by name");
    return read;
  }
  // Handing over the child node puts the kind's name into the path of its reports, as in
  // /enemyKinds/<name>/health.
  for (const std::string& name : kinds.Keys()) read[name] = ReadKind(name, kinds[name]);
  return read;
}

void BuildBattlefield(engine::Scene& scene, const DataNode& data) {
  KeepApartWhatNeverMeets();
  Ground(scene, data);
  // Has to come before the steps below, which store the base, the boss point and the spawners in
  // it.
  LevelData* level = FindComponent<LevelData>(scene);
  if (!level) level = scene.CreateObject("LevelData")->AddComponent<LevelData>();
  level->allyBase = Base(scene, data["allyBase"]);
  level->bossSpawnPoint = Point(scene, "bossSpawnPoint", data["bossSpawnPoint"], {0, 0, 58}, {0, 0, 0});
  Spawners(scene, data, *level);
  Views(scene, data["camera"]);
  HordeSounds(scene);
}
