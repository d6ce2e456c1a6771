/*
 * Builds the power-ups from the scene data, with a built-in fallback where a value is absent.
 * BuildPowerups makes the ground and one PowerupManager, then runs a function per power-up: each
 * takes a model or effect, adds the gameplay component, fills its fields from the model's named
 * parts, gives it sounds and leaves it inactive. The balloon bomber stands apart: the manager is
 * not told of it, and its button calls it directly. A part that a model lacks gives a warning and
 * a null field and does not stop the build.
 */
#include "scenes/PowerupsBuilder.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "art/Models.h"
#include "art/Palette.h"
#include "art/models/Effects.h"
#include "art/models/Materials.h"
#include "art/models/ModelKit.h"
#include "art/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/obstacles/Energy.h"
#include "game/powerups/Aircraft.h"
#include "game/powerups/AircraftRocket.h"
#include "game/powerups/BalloonBomber.h"
#include "game/powerups/LavaRock.h"
#include "game/powerups/MeteorEvent.h"
#include "game/powerups/Missile.h"
#include "game/powerups/MissileLauncher.h"
#include "game/powerups/PowerupManager.h"
#include "game/state/LevelManager.h"
#include "scenes/DataNode.h"
#include "presentation/sound/SoundEffect.h"
#include "scenes/HudFactory.h"

namespace {

using engine::SceneObject;

// Parts wake once every field is set (effects that must not play on creation).
struct Batch {
  // Lasts until the end of the enclosing scope, so whatever follows its declaration there, a
  // closing SetActive(false) included, is done before the batch ends.
  Batch() { engine::Engine::Current().BeginBatch(); }
  ~Batch() { engine::Engine::Current().EndBatch(); }
  // A copy's destructor would call EndBatch with no BeginBatch to match.
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
};

SceneObject* PointAt(engine::Scene& scene, const std::string& name, glm::vec3 position) {
  SceneObject* point = scene.CreateObject(name);
  point->transform.SetPosition(position);
  return point;
}

SceneObject* Point(engine::Scene& scene, const std::string& name, const DataNode& node, glm::vec3 fallback) {
  return PointAt(scene, name, node.Vec3Or(fallback));
}

// Points named `prefix`.0, .1, ...: the data's list, or the fallback when the data has none.
std::vector<engine::Ref<SceneObject>> Points(engine::Scene& scene, const std::string& prefix, const DataNode& node,
                                             const std::vector<glm::vec3>& fallback) {
  std::vector<glm::vec3> positions;
  if (node.Exists())
    for (const DataNode& item : node.Items()) positions.push_back(item.Vec3(glm::vec3(0)));
  // An empty list counts as no list, so the result is empty only if the fallback is.
  if (positions.empty()) positions = fallback;
  std::vector<engine::Ref<SceneObject>> points;
  for (std::size_t i = 0; i < positions.size(); ++i)
    points.emplace_back(PointAt(scene, prefix + "." + std::to_string(i), positions[i]));
  return points;
}

// Warns and returns null when the part is missing; callers store the null or test it before using
// the part.
SceneObject* Part(SceneObject& model, const char* name) {
  SceneObject* part = art::ModelKit::Find(model, name);
  if (!part) engine::Log::Warning("Powerups: the {} model has no \"{}\"; it goes without", model.Name(), name);
  return part;
}

// Null both when the part is missing and when it has no T; only the first case is logged here.
template <class T>
T* PartComponent(SceneObject& model, const char* name) {
  SceneObject* part = Part(model, name);
  return part ? part->GetComponent<T>() : nullptr;
}

// The flags are set after the source is added, so one that should play on waking needs an open
// Batch around the call. Every call in this file passes false for playOnAwake.
engine::AudioSource* Sound(SceneObject& holder, const char* clip, bool playOnAwake, bool loop = false) {
  auto* source = holder.AddComponent<engine::AudioSource>();
  source->SetClip(art::Sounds::Get(clip));
  source->SetPlayOnAwake(playOnAwake);
  source->SetLoop(loop);
  return source;
}

engine::AudioSource* SoundChild(engine::Scene& scene, SceneObject& parent, const std::string& name, const char* clip,
                                bool playOnAwake) {
  SceneObject* object = scene.CreateObject(name, &parent.transform);
  return Sound(*object, clip, playOnAwake);
}

// A trigger ball on `object`, tagged: how a blast or the rock touches enemies and ditches.
engine::SphereCollider* Volume(SceneObject& object, float radius, std::string_view tag) {
  object.SetTag(std::string(tag));
  auto* volume = object.AddComponent<engine::SphereCollider>();
  volume->SetRadius(radius);
  volume->SetTrigger(true);
  return volume;
}

// Reads a size, rate or count that must be above zero. An absent value takes the fallback without
// the report below; a zero or negative one is reported as well: a radius of -2 for the lava rock
// gives a report and 1.3. The fallback is returned unchecked, so it must itself be positive.
float Positive(const DataNode& node, float fallback) {
  const float value = node.FloatOr(fallback);
  if (value > 0) return value;
  node.Report(fmt::format("expected a number above 0; using {}", fallback));
  return fallback;
}

// The floor that rockets explode on: a slab under the whole battlefield, its top at height 0.
void GroundCollider(engine::Scene& scene, const DataNode& data) {
  const DataNode field = data["battlefield"];
  SceneObject* object = scene.CreateObject("Ground.collider");
  object->SetTag(std::string(engine::Tags::Ground));
  object->SetLayer(engine::Layers::Ground);
  // With the fallbacks the slab is 40 wide and 96 long around z 28: it runs from x -20 to 20 and
  // from z -20 to 76, which takes in the fallback points of the units below.
  object->transform.SetPosition(field["position"].Vec3Or({0, 0, 28}));
  const glm::vec2 size = field["size"].Vec2Or({40, 96});
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize({size.x, 1, size.y});
  // Half the box's height of 1 downwards, so that its top, not its middle, lies at the object's
  // height.
  box->SetCenter({0, -0.5f, 0});
  box->SetStatic(true);
}

// The rock is the game's biggest moment: a thick fire trail and a long burning track behind it.
void Brighten(engine::ParticleSystem* trail, engine::ParticleSystem* burning) {
  if (trail) {
    trail->emissionRate = 150;
    trail->startSize = {1.1f, 2.0f};
    trail->shapeRadius = 0.9f;
  }
  if (burning) {
    burning->emissionRate = 110;
    burning->startLifetime = {1.6f, 2.6f};
    burning->startSize = {0.9f, 1.7f};
    burning->shapeRadius = 1.4f;
    // Leaves room for the rate and lifetime above: 110 a second, living up to 2.6 s, come to about
    // 286 at once.
    burning->maxParticles = 400;
    // Orange over the grass, where additive flames wash out to pale yellow.
    burning->material = art::Materials::Particle("fx.flame", false);
    burning->blendMode = engine::ParticleBlend::Alpha;
    burning->startColor = {art::Palette::kLava, art::Palette::kFire};
  }
}

// Makes the three points before the rock, because the rock's resting position is read back from
// the first of them. The rock's root carries the trigger volume tagged LavaRock; the effects are
// parts of the model, apart from the burst.
void LavaRockUnit(engine::Scene& scene, PowerupManager& manager, const DataNode& node) {
  manager.lavaRockStartPoint = Point(scene, "lavaRockStartPoint", node["startPoint"], {0, 14, 74});
  manager.lavaRockLandingPoint = Point(scene, "lavaRockLandingPoint", node["landingPoint"], {0, 1.1f, 46});
  manager.lavaRockEndPoint = Point(scene, "lavaRockEndPoint", node["endPoint"], {0, 1.1f, 9});
  SceneObject* model = art::Models::LavaRock(scene);
  model->SetName("lavaRock");
  // Opened once the model exists: the components added from here on wake when the function
  // returns, with the rock's fields filled and the model inactive.
  Batch batch;
  Volume(*model, Positive(node["radius"], 1.3f), engine::Tags::LavaRock);
  auto* rock = model->AddComponent<LavaRock>();
  rock->mesh = PartComponent<engine::MeshRenderer>(*model, "mesh");
  rock->missileTrail = PartComponent<engine::ParticleSystem>(*model, "missileTrail");
  rock->groundBurningEffect = PartComponent<engine::ParticleSystem>(*model, "groundBurningEffect");
  rock->endParticle = PartComponent<engine::ParticleSystem>(*model, "endParticle");
  rock->audioSource = Sound(*model, "lavaRoll", false, true);
  // The impact sound hangs under the burning effect, or under the rock itself when that effect is
  // missing.
  SceneObject* hit = rock->groundBurningEffect ? &rock->groundBurningEffect->GetSceneObject() : model;
  // The impact sounds as its object is shown, through the game's sound gate.
  SceneObject* impact = scene.CreateObject("lavaRock.hitAudioSource", &hit->transform);
  rock->hitAudioSource = VellTemplate::SoundEffect::AddTo(*impact, art::Sounds::Get("lavaHit"), VellTemplate::SoundPriority::Player)
                             ->Source();
  rock->hitAudioSource->GetSceneObject().SetActive(false);
  Brighten(rock->missileTrail.Get(), rock->groundBurningEffect.Get());
  // Made at the scene's root and not under the rock, so it neither moves with the rock nor
  // disappears when the rock is hidden.
  SceneObject* burst = art::Effects::Create("lavaBurst", scene);
  burst->SetName("lavaRock.hitBurst");
  burst->SetActive(false);
  rock->hitBurst = burst->GetComponent<engine::ParticleSystem>();
  model->transform.SetPosition(manager.lavaRockStartPoint->transform.Position());
  model->SetActive(false);
  manager.lavaRock = rock;
}

// The holder stays active above the field and only its child, the rain, is switched off at the
// end. The three impact effects are made once each, hidden, at the scene's root, so they do not
// depend on the rain being active.
void MeteorRain(engine::Scene& scene, PowerupManager& manager, const DataNode& node) {
  SceneObject* holder = scene.CreateObject("meteorRain");
  holder->transform.SetPosition(node["position"].Vec3Or({0, 20, 50}));
  Batch batch;
  SceneObject* rain = art::Effects::Create("meteorRain", *holder, "meteor");
  // Slanted towards the castle, so that the meteors streak down across the screen.
  rain->transform.SetLocalEulerAngles(node["rotation"].Vec3Or({130, 0, 0}));
  auto* system = rain->GetComponent<engine::ParticleSystem>();
  // What raycasts see: not the bullets, the enemies' wound volumes or other "Ignore Raycast" parts.
  system->collidesWith = engine::Layers::DefaultRaycastLayers();
  system->emissionRate = Positive(node["meteorsPerSecond"], 36);
  // Deep orange over the green field: additive flames wash out to pale yellow there.
  system->material = art::Materials::Particle("fx.flame", false);
  system->blendMode = engine::ParticleBlend::Alpha;
  system->startColor = {art::Palette::kLava, art::Palette::kFire};
  system->startSize = {1.9f, 2.8f};
  auto* events = rain->AddComponent<MeteorEvent>();
  SceneObject* exp = art::Effects::Create("smallExplosion", scene);
  exp->SetName("meteorRain.exp");
  SceneObject* exp2 = art::Effects::Create("dustPuff", scene);
  exp2->SetName("meteorRain.exp2");
  SceneObject* dust = art::Effects::Create("dustPuff", scene);
  dust->SetName("meteorRain.groundImpact");
  // A child of the dust, so it is shown and hidden with it and needs no field in MeteorEvent.
  SceneObject* flash = art::Effects::Create("smallExplosion", *dust, "meteorRain.groundImpact.flash");
  for (SceneObject* effect : {exp, exp2, dust}) effect->SetActive(false);
  events->exp = exp->GetComponent<engine::ParticleSystem>();
  events->exp2 = exp2->GetComponent<engine::ParticleSystem>();
  events->groundImpact = dust->GetComponent<engine::ParticleSystem>();
  (void)flash;
  // This source hangs on the holder and stays active when the rain is switched off; the looping
  // one below is on the rain itself and goes with it.
  events->sound = SoundChild(scene, *holder, "meteorRain.sound", "meteorImpact", false);
  manager.meteorAudioSource = Sound(*rain, "meteorImpact2", false, true);
  rain->SetActive(false);
  manager.meteor = system;
}

void AircraftUnit(engine::Scene& scene, PowerupManager& manager, const DataNode& node) {
  manager.aircraftStartPoint = Point(scene, "aircraftStartPoint", node["startPoint"], {0, 6, -16});
  // The fallback route weaves at height 6: x goes -3, 3, -3, 0 while z climbs from 14 to 42,
  // between the start at z -16 and the end at 54.
  manager.airCraftWayPoints =
      Points(scene, "airCraftWayPoints", node["wayPoints"], {{-3, 6, 14}, {3, 6, 24}, {-3, 6, 34}, {0, 6, 42}});
  manager.aircraftEndPoint = Point(scene, "aircraftEndPoint", node["endPoint"], {0, 6, 54});
  SceneObject* model = art::Models::Aircraft(scene);
  model->SetName("aircraft");
  Batch batch;
  // Smoke from both wing tips, the trail of a low, fast pass.
  for (float side : {-1.0f, 1.0f}) {
    SceneObject* tip = scene.CreateObject(side < 0 ? "aircraft.leftTrail" : "aircraft.rightTrail", &model->transform);
    tip->transform.SetLocalPosition({side * 3.4f, 0, -0.3f});
    art::Effects::SmokeTrail(*tip->AddComponent<engine::TrailRenderer>());
  }
  auto* plane = model->AddComponent<Aircraft>();
  plane->_audioSource = Sound(*model, "aircraftEngine", false, true);
  // A function and not an object: each call builds a new rocket in the scene it is given, so there
  // is no template object to keep hidden.
  plane->rocketPrefab = [](engine::Scene& s) { return MakeAircraftRocket(s); };
  model->transform.SetPosition(manager.aircraftStartPoint->transform.Position());
  model->SetActive(false);
  manager.aircraft = plane;
}

// Makes a missile of an object that is already in the launcher's model. The trail is taken from
// the object itself and the explosion from a part of it. The blast volume goes on the explosion's
// object, so the missile's own object does not get the Rocket tag.
Missile* MissileOf(engine::Scene& scene, SceneObject& object, float blastRadius) {
  auto* missile = object.AddComponent<Missile>();
  missile->trail = object.GetComponent<engine::TrailRenderer>();
  missile->explosion = PartComponent<engine::ParticleSystem>(object, "explosion");
  // Without an explosion the missile has neither a blast volume nor a blast sound.
  if (missile->explosion) {
    SceneObject& blast = missile->explosion->GetSceneObject();
    Volume(blast, blastRadius, engine::Tags::Rocket);
    missile->explosionSound = SoundChild(scene, blast, object.Name() + ".explosionSound", "explosion", false);
  }
  return missile;
}

void LauncherUnit(engine::Scene& scene, PowerupManager& manager, const DataNode& node) {
  SceneObject* model = art::Models::MissileLauncher(scene);
  model->SetName("missileLauncher");
  Batch batch;
  auto* launcher = model->AddComponent<MissileLauncher>();
  launcher->startPoint = Point(scene, "missileLauncher.startPoint", node["startPoint"], {14, 0, -12});
  launcher->firePoint = Point(scene, "missileLauncher.firePoint", node["firePoint"], {14, 0, 7});
  launcher->missileLauncherMain = Part(*model, "missileLauncherMain");
  const float blastRadius = Positive(node["blastRadius"], 2.4f);
  // Every child of the main part counts as a missile, in child order, so a child added to that
  // part of the model for another purpose would become one too.
  if (launcher->missileLauncherMain)
    for (engine::Transform* child : launcher->missileLauncherMain->transform.Children())
      launcher->missiles.emplace_back(MissileOf(scene, child->GetSceneObject(), blastRadius));
  // The fallback is two staggered rows of four. Neighbours in a row are 4 apart in x and in z,
  // about 5.7 in all, which is more than two blast radii of 2.4 (4.8).
  launcher->missileDestinations = Points(scene, "missileDestinations", node["destinations"],
                                        {{-6, 0, 18}, {-2, 0, 22}, {2, 0, 18}, {6, 0, 22},
                                         {-6, 0, 30}, {-2, 0, 34}, {2, 0, 30}, {6, 0, 34}});
  // Compared only after both lists are filled. With 5 points for 8 missiles it reports the gap and
  // goes on; neither list is shortened.
  if (launcher->missileDestinations.size() < launcher->missiles.size())
    node["destinations"].Report(fmt::format("has {} points for {} missiles; the others are not fired",
                                            launcher->missileDestinations.size(), launcher->missiles.size()));
  launcher->readySound = Sound(*model, "launcherReady", false);
  launcher->launcherSound = SoundChild(scene, *model, "missileLauncher.launcherSound", "launcherRaise", false);
  launcher->fireSound = SoundChild(scene, *model, "missileLauncher.fireSound", "launcherFire", false);
  model->transform.SetPosition(launcher->startPoint->transform.Position());
  model->SetActive(false);
  manager.missileLauncher = launcher;
}

// The balloon's offer: a round button at the right, above the energy bar, that reads "FREE" and
// is put away once pressed (one drop a level).
SceneObject* BalloonButton(engine::Scene& scene, BalloonBomber& balloon) {
  // Without the panel no button is made, and the caller stores the null as it is.
  SceneObject* panel = HudFactory::Screen(scene, "gamePanel");
  if (!panel) {
    engine::Log::Warning("Powerups: the HUD has no \"gamePanel\"; the balloon bomber is not offered");
    return nullptr;
  }
  HudFactory f(scene);
  // Made here, unlike the four buttons that BindButtons looks up in the HUD. A press goes straight
  // to the bomber, past the PowerupManager.
  engine::ui::Button* button = f.Button("OnClick_ActivateBalloonBomber", panel, HudIcon::PowerUpButton, Anchor::Bottom,
                                        {424, 604}, {190, 170});
  SceneObject* face = &button->GetSceneObject();
  f.Picture("OnClick_ActivateBalloonBomber.icon", face, HudIcon::BalloonBomber, Anchor::Top, {0, -50}, {88, 88});
  f.KeyLabel(f.Node("OnClick_ActivateBalloonBomber.caption", face, Anchor::Bottom, {0, 30}, {184, 48}), "FREE", 32, true,
             {1.00f, 0.82f, 0.25f, 1});
  HudFactory::Bind(button, &balloon, &BalloonBomber::OnClick_ActivateBalloonBomber);
  return face;
}

// Fills the bomber from its model's parts and gives it two separate volumes: an untagged one on
// the envelope, kept in `col`, and one tagged Rocket on the explosion's object, for the blast.
void BalloonUnit(engine::Scene& scene, const DataNode& node) {
  SceneObject* model = art::Models::BalloonBomber(scene);
  model->SetName("balloonBomber");
  Batch batch;
  auto* balloon = model->AddComponent<BalloonBomber>();
  balloon->projection = Part(*model, "projection");
  balloon->bomb = Part(*model, "bomb");
  balloon->explosion = PartComponent<engine::ParticleSystem>(*model, "explosion");
  if (SceneObject* envelope = Part(*model, "balloon")) {
    balloon->balloonMeshRenderer = envelope->GetComponent<engine::MeshRenderer>();
    balloon->col = Volume(*envelope, 1.5f, engine::Tags::Untagged);
  }
  if (balloon->explosion) {
    SceneObject& blast = balloon->explosion->GetSceneObject();
    Volume(blast, Positive(node["blastRadius"], 3.5f), engine::Tags::Rocket);
    balloon->explosionSound = Sound(blast, "explosion", false);
  }
  balloon->_audioSource = Sound(*model, "aircraftEngine", false);
  // The root hangs at the drop height over its spot, so that the marker lies on the ground.
  const glm::vec3 spot = node["spot"].Vec3Or({0, 0, 24});
  // Only the spot's x and z count: {2, 5, 24} in the data hangs the bomber at x 2, z 24 and the
  // fixed drop height, and the 5 is ignored.
  model->transform.SetPosition({spot.x, BalloonBomber::kDropHeight, spot.z});
  model->SetActive(false);
  // The button belongs to the HUD's panel, so hiding the model does not hide it.
  balloon->button = BalloonButton(scene, *balloon);
}

// Connects four HUD buttons from one table. Each row pairs a button's name with the manager's
// field for its rectangle and the method that a press calls, both as pointers to members, so
// another button of this sort needs a field, a method and a row.
void BindButtons(engine::Scene& scene, PowerupManager& manager) {
  struct Slot {
    const char* name;
    engine::Ref<engine::ui::RectTransform> PowerupManager::*rect;
    void (PowerupManager::*call)();
  };
  for (const Slot& slot : {Slot{"lavaButton", &PowerupManager::lavaButton, &PowerupManager::ActivateLavaRock},
                           Slot{"meteorButton", &PowerupManager::meteorButton, &PowerupManager::ActivateMeteorRain},
                           Slot{"aircraftButton", &PowerupManager::aircraftButton, &PowerupManager::ActivateAircraft},
                           Slot{"missileButton", &PowerupManager::missileButton, &PowerupManager::ActivateMissileLauncher}}) {
    SceneObject* object = scene.Find(slot.name);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
      engine::Log::Warning("Powerups: the HUD has no \"{}\" button; that power-up cannot be bought", slot.name);
      // Only this slot is given up: its rectangle is not set, and the other buttons are still
      // wired.
      continue;
    }
    manager.*slot.rect = &engine::ui::RectTransform::Of(*object);
    HudFactory::Bind(button, &manager, slot.call);
  }
}

}  // namespace

// Takes only a scene, as the aircraft calls it through rocketPrefab with no scene data at hand;
// the radii are therefore fixed here. The body has an untagged ball of 0.35 for contact, and the
// explosion's object a ball of 3, tagged Rocket, for the blast.
AircraftRocket* MakeAircraftRocket(engine::Scene& scene) {
  SceneObject* model = art::Models::AircraftRocket(scene);
  Batch batch;
  Volume(*model, 0.35f, engine::Tags::Untagged);
  auto* rocket = model->AddComponent<AircraftRocket>();
  rocket->explosionEffect = PartComponent<engine::ParticleSystem>(*model, "explosionEffect");
  if (rocket->explosionEffect) {
    SceneObject& blast = rocket->explosionEffect->GetSceneObject();
    Volume(blast, 3, engine::Tags::Rocket);
    rocket->explosionSound = Sound(blast, "explosion", false);
  }
  return rocket;
}

// The LevelManager instance and the "Energy" object are read here once, so they must exist before
// the call. The manager comes before the units because most of them write their points and
// components into it.
void BuildPowerups(engine::Scene& scene, const DataNode& data) {
  const DataNode node = data["powerups"];
  GroundCollider(scene, data);
  auto* manager = scene.CreateObject("PowerupManager")->AddComponent<PowerupManager>();
  manager->_levelManager = VellTemplate::LevelManager::instance;
  if (SceneObject* energy = scene.Find("Energy")) manager->energy = energy->GetComponent<Energy>();
  const DataNode pulse = node["crowdAlert"];
  // The fallbacks are the manager's own initial values, so the data need list only what it
  // changes.
  manager->scaleDuration = Positive(pulse["scaleDuration"], manager->scaleDuration);
  manager->scaleValue = Positive(pulse["scaleValue"], manager->scaleValue);
  // The cast cuts off a fraction: 2.7 gives 2.
  manager->scaleRepeatCount = static_cast<int>(Positive(pulse["scaleRepeatCount"], static_cast<float>(manager->scaleRepeatCount)));
  SceneObject* acquire = scene.CreateObject("powerUpAcquireSoundEffect", &manager->GetSceneObject().transform);
  manager->powerUpAcquireSoundEffect = Sound(*acquire, "reward", false);
  LavaRockUnit(scene, *manager, node["lavaRock"]);
  MeteorRain(scene, *manager, node["meteorRain"]);
  AircraftUnit(scene, *manager, node["aircraft"]);
  LauncherUnit(scene, *manager, node["missileLauncher"]);
  BalloonUnit(scene, node["balloonBomber"]);
  BindButtons(scene, *manager);
}
