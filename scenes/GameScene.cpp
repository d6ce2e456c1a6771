#include "scenes/GameScene.h"

#include <string>

#include "art/Models.h"
#include "art/models/ModelKit.h"
#include "art/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/enemies/EnemySpawner.h"
#include "game/obstacles/InputManager.h"
#include "game/powerups/PowerupManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "game/state/LoadingSceneManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/localization/TeskLocalization.h"
#include "presentation/tutorial/TutorialSample.h"
#include "scenes/AdsBuilder.h"
#include "scenes/DataNode.h"
#include "scenes/EnemiesBuilder.h"
#include "scenes/FeedbackBuilder.h"
#include "scenes/GuardsBuilder.h"
#include "scenes/HudBuilder.h"
#include "scenes/LandscapeBuilder.h"
#include "scenes/LoadingScene.h"
#include "scenes/ObstaclesBuilder.h"
#include "scenes/PowerupsBuilder.h"
#include "scenes/AccessibilityBuilder.h"
#include "scenes/AlmanacBuilder.h"
#include "scenes/ShowcaseBuilder.h"
#include "scenes/StatsBuilder.h"
#include "scenes/SoundsBuilder.h"

namespace {

using engine::SceneObject;

SceneObject* Placed(engine::Scene& scene, const std::string& name, const DataNode& node, glm::vec3 position,
                    glm::vec3 rotation = glm::vec3(0), SceneObject* parent = nullptr) {
  SceneObject* object = scene.CreateObject(name, parent ? &parent->transform : nullptr);
  object->transform.SetLocalPosition(node["position"].Vec3Or(position));
  object->transform.SetLocalEulerAngles(node["rotation"].Vec3Or(rotation));
  return object;
}

void Camera(engine::Scene& scene, const DataNode& node) {
  SceneObject* object = Placed(scene, "MainCamera", node, {0, 14, -11.5f}, {32, 0, 0});
  object->SetTag("MainCamera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->isMain = true;
  camera->cullingMask &= ~(1u << engine::Layers::Showcase);
  camera->fieldOfView = node["fieldOfView"].FloatIn(1, 179, 50);  // 0 or below draws nothing
  // A tall phone sees the field as wide as a 9:16 one (more sky and castle, not less field).
  camera->referenceAspect = 9.0f / 16;
  camera->clearColor = node["clearColor"].ColorOr({0.55f, 0.72f, 0.88f, 1});
}

void Light(engine::Scene& scene, const DataNode& node) {
  SceneObject* object = Placed(scene, "DirectionalLight", node, {0, 30, 0}, {52, -35, 0});
  auto* light = object->AddComponent<engine::Light>();
  light->intensity = node["intensity"].FloatIn(0, 100, 1.05f);
  light->color = glm::vec3(node["color"].ColorOr({1, 0.96f, 0.9f, 1}));
  auto& settings = engine::RenderSettings::Current();
  settings.ambientColor = glm::vec3(node["ambient"].ColorOr({0.46f, 0.49f, 0.56f, 1}));
}

// The battlefield runs along z: the base near z = 0, the enemies' spawn lines far up the field.
// "Ground" is the logical ground; what the player sees is the art's field, cut open where the
// ditch spots' pits are.
void Battlefield(engine::Scene& scene, const DataNode& data) {
  SceneObject* field = Placed(scene, "Ground", data["ground"], {0, 0, 28});
  field->SetTag("Ground");
  const std::vector<art::GroundHole> holes = DitchHoles(data);
  art::Models::Battlefield(scene, holes)->SetName("BattlefieldArt");
}

// The art's castle stands on the base's object; its gate wings carry the names the base's
// builder looks for, so that they swing open when the base falls.
SceneObject* AllyBase(engine::Scene& scene, const DataNode& node) {
  SceneObject* base = Placed(scene, "allyBase", node, {0, 0, 0});
  const DataNode look = node["model"];
  SceneObject* castle = art::Models::AllyBase(scene);
  castle->SetName("allyBase.castle");
  castle->transform.SetParent(&base->transform, false);
  castle->transform.SetLocalPosition(look["position"].Vec3Or({0, 0, 0.8f}));
  castle->transform.SetLocalScale(look["scale"].Vec3Or(glm::vec3(0.5f)));
  for (const auto& [part, name] : {std::pair{"leftGate", "allyBase.gateLeft"}, std::pair{"rightGate", "allyBase.gateRight"}}) {
    if (SceneObject* wing = art::ModelKit::Find(*castle, part))
      wing->SetName(name);
    else
      engine::Log::Warning("GameScene: the castle model has no \"{}\"; that gate does not swing", part);
  }
  return base;
}

std::vector<engine::Ref<EnemySpawner>> Spawners(engine::Scene& scene, const DataNode& node) {
  std::vector<engine::Ref<EnemySpawner>> spawners;
  std::vector<DataNode> items = node.Items();
  if (items.empty()) {
    node.Report("no spawners; one is placed at the far end of the field");
    items.push_back(node[0]);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    SceneObject* object = Placed(scene, "EnemySpawner" + std::to_string(i), items[i], {0, 0, 62});
    spawners.emplace_back(object->AddComponent<EnemySpawner>());
  }
  return spawners;
}

LevelData* Level(engine::Scene& scene, const DataNode& node) {
  auto* data = scene.CreateObject("LevelData")->AddComponent<LevelData>();
  data->allyBase = AllyBase(scene, node["allyBase"]);
  data->bossSpawnPoint = Placed(scene, "bossSpawnPoint", node["bossSpawnPoint"], {0, 0, 58});
  data->enemySpawners = Spawners(scene, node["enemySpawners"]);
  data->creativeEnemyAmount = node["level"]["creativeEnemyAmount"].IntIn(0, 1000000, data->creativeEnemyAmount);
  return data;
}

std::vector<std::shared_ptr<const engine::AudioClip>> BattleMusics(const DataNode& node) {
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  if (!node.Exists()) {
    for (const char* name : {"musicBattle1", "musicBattle2"}) clips.push_back(art::Sounds::Get(name));
    return clips;
  }
  for (const DataNode& item : node.Items()) clips.push_back(art::Sounds::Get(item.String("musicBattle1")));
  return clips;
}

void Flow(engine::Scene& scene, const DataNode& node, LevelData* data) {
  SceneObject* object = scene.CreateObject("LevelManager");
  auto* level = object->AddComponent<VellTemplate::LevelManager>();
  level->isCreativeActive = node["level"]["isCreativeActive"].BoolOr(false);
  level->levelData = data;
  level->battleMusics = BattleMusics(node["music"]["battle"]);
  SceneObject* music = scene.CreateObject("LevelManager.musicAudioSource");
  auto* source = music->AddComponent<engine::AudioSource>();
  source->SetLoop(true);
  source->SetPlayOnAwake(false);
  level->musicAudioSource = source;
  level->successAudioSource = SoundEffectObject(scene, "successAudioSource", "win", VellTemplate::SoundPriority::World);
  level->failAudioSource = SoundEffectObject(scene, "failAudioSource", "loss", VellTemplate::SoundPriority::World);

  SceneObject* showcase = Placed(scene, "unlockedEnemyCamera", node["unlockedEnemyCamera"], {0, 1.5f, -40});
  BuildShowcase(scene, *showcase, node["unlockedEnemyCamera"]);
  showcase->SetActive(false);
  level->unlockedEnemyCamera = showcase;
}

// The start screen's own loop; the battle music takes over when the level starts.
void Hud(engine::Scene& scene, const DataNode& node) {
  VellTemplate::UIManager* ui = BuildHud(scene);
  SceneObject* music = scene.CreateObject("UIManager.musicAudioSource");
  music->SetActive(false);
  auto* source = music->AddComponent<engine::AudioSource>();
  source->SetLoop(true);
  source->SetClip(art::Sounds::Get(node["menu"].StringOr("musicMenu")));
  source->SetVolume(0);  // until the HUD has read the music switch
  music->SetActive(true);
  ui->musicAudioSource = source;
}

// The template's sample hint, once per player, on the levels after the first level's own lesson:
// it shows when the level starts and ends at the player's first press on the field.
// The scene wakes once it is built, so its parts are found by name here.
template <class T>
T* Built(const engine::Scene& scene, const char* name) {
  SceneObject* object = scene.Find(name);
  if (!object) object = engine::Engine::Current().FindObject(name);  // a long-lived one
  return object ? object->GetComponent<T>() : nullptr;
}

void TutorialSample(engine::Scene& scene, const DataNode& node) {
  auto* level = Built<VellTemplate::LevelManager>(scene, "LevelManager");
  auto* input = Built<VellTemplate::InputManager>(scene, "InputManager");
  if (!level || !input) return;
  const int fromLevel = node["fromLevel"].IntOr(2);
  SceneObject* object = scene.CreateObject("TutorialSample");
  object->SetActive(false);
  auto* sample = object->AddComponent<VellTemplate::TutorialSample>();
  engine::Ref<SceneObject> ref(object);
  // The saved level is read as the scene wakes, after it is built: it is asked at the start.
  level->startEvent.Subscribe(sample, [ref, fromLevel] {
    const auto* game = VellTemplate::GameManager::instance;
    if (ref && game && game->level >= fromLevel) ref->SetActive(true);
  });
  auto end = [sample] {
    if (sample->IsActiveAndEnabled() && sample->HasStarted()) sample->KillTutorial();
  };
  input->onPress.Subscribe(sample, end);
  // A level that ends before the first press ends the hint too: it never covers the end screens.
  level->endGameEvent.Subscribe(sample, [end](bool) { end(); });
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const DataNode& data) {
  EnsureLongLivedManagers(scene);
  // A run that starts straight in the game scene skipped the loading scene's language choice;
  // the labels localize as the scene wakes, so the table must be read first.
  if (!TeskLocalization::localizationLoaded) LoadingSceneManager().ArrangeLanguage();
  BuildAds(scene, data["ads"]);
  Camera(scene, data["camera"]);
  Light(scene, data["light"]);
  Battlefield(scene, data);
  Hud(scene, data["music"]);
  LevelData* level = Level(scene, data);
  Flow(scene, data, level);
  BuildBattlefield(scene, data);
  BuildGuards(scene, data);
  BuildObstacles(scene, data);
  BuildPowerups(scene, data);
  // The reward banner sounds the power-up manager's acquire sound.
  auto* powerups = Built<PowerupManager>(scene, "PowerupManager");
  auto* ui = Built<VellTemplate::UIManager>(scene, "UIManager");
  if (powerups && ui) ui->powerUpAcquireSoundEffect = powerups->powerUpAcquireSoundEffect;
  BuildFeedback(scene, data["feedback"]);
  TutorialSample(scene, data["tutorialSample"]);
  BuildLevelStats(scene);
  BuildAlmanac(scene);
  BuildAccessibility(scene);
  BuildLandscapeLayout(scene);
}

void BuildGameScene(engine::Scene& scene) {
  std::optional<DataNode> data = DataNode::LoadScene("game");
  if (!data) data = DataNode::Parse("{}", "assets/scenes/game.json");
  BuildGameScene(scene, *data);
}
