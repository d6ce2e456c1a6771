/*
 * Builds the guards' side of the game: the UpgradeManager with its price and rate tables, the
 * roster of guards, the links to the HUD's upgrade buttons and the bullet pool. BuildGuards runs
 * these steps in order, and the roster must exist before the activation levels are padded to its
 * size. Faulty data does not stop the build: it is reported on its node and, where a usable value
 * can be put in its place, replaced. MakeGuard and MakeBullet assemble single objects inside a
 * Batch, so they also work while the game runs, as when the pool asks for another bullet.
 */
#include "scenes/GuardsBuilder.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "art/Models.h"
#include "art/models/Effects.h"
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
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeManager.h"
#include "game/guards/Bullet.h"
#include "game/guards/Guard.h"
#include "game/guards/GuardShootingSensor.h"
#include "game/guards/PoolManager.h"
#include "scenes/DataNode.h"
#include "game/economy/UpgradeOffers.h"
#include "scenes/HudFactory.h"

namespace {

using engine::SceneObject;

// The design's tables (the README's economy section); the scene data normally repeats them.
const std::vector<int> kGuardsUpgradeCosts{100,  150,  180,  200,  220,  250,  280,  320,  360,  410,  450,
                                           520,  570,  640,  730,  830,  920,  1050, 1150, 1300, 1450, 1700,
                                           1900, 2100, 2400, 2650, 3000, 3350, 3800, 4250, 4750};
// Has 31 entries to match the 31 guard prices above, so the built-in tables pass through PadTo
// unchanged. A smaller interval means faster shooting.
const std::vector<float> kGuardShootingIntervals{1.9f,  1.47f, 1.44f, 1.41f, 1.38f, 1.35f, 1.32f, 1.3f,
                                                 1.27f, 1.24f, 1.22f, 1.19f, 1.17f, 1.14f, 1.12f, 1.1f,
                                                 1.07f, 1.05f, 1.03f, 1.01f, 0.99f, 0.97f, 0.95f, 0.93f,
                                                 0.91f, 0.89f, 0.87f, 0.85f, 0.83f, 0.82f, 0.8f};
// One entry for each of the five built-in posts; the first guard's is 0.
const std::vector<int> kGuardActivateLevels{0, 1, 6, 13, 25};
const std::vector<int> kEnergyRegenerationUpgradeCosts{210, 280, 380, 520, 700, 940, 1250, 1750, 2300, 3150};
const std::vector<float> kEnergyRegenerationSpeeds{2.0f, 2.15f, 2.3f, 2.45f, 2.6f, 2.75f, 2.9f, 3.05f, 3.15f, 3.3f};
// Where the roster slots begin; entries 1 to 4 of guardActivateLevels must agree.
constexpr std::array<int, 4> kSlotThresholds{1, 6, 13, 25};
// Floor for the shooting intervals, so an interval of zero or below never reaches the manager from
// the data.
constexpr float kShortestInterval = 0.05f;
constexpr int kMostGuardHealth = 1000000;
constexpr float kMostSensorRadius = 1000;

// The order is the roster's order: the first post is the guard who stands there from the start,
// and the others follow in pairs, left then right, further out and further back.
const std::vector<GuardPost> kPosts{
    {{0, 0, 4.2f}}, {{-2, 0, 4}}, {{2, 0, 4}}, {{-3.8f, 0, 3.6f}}, {{3.8f, 0, 3.6f}},
};

// Parts wake once every field is set (effects that must not play on creation), also at run time.
struct Batch {
  // Begin and end are tied to scope, so each return path closes the batch. The object needs a
  // name, as an unnamed temporary would end its batch at once.
  Batch() { engine::Engine::Current().BeginBatch(); }
  ~Batch() { engine::Engine::Current().EndBatch(); }
  // A copy would end the same batch a second time.
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
};

SceneObject* Child(engine::Scene& scene, SceneObject& parent, const std::string& name, glm::vec3 at) {
  SceneObject* object = scene.CreateObject(name, &parent.transform);
  // The position is relative to the parent, so the child keeps its offset wherever the guard is
  // placed.
  object->transform.SetLocalPosition(at);
  return object;
}

// The muzzle flash on the rifle's muzzle, its object carrying the shot's sound.
engine::ParticleSystem* MuzzleFlash(SceneObject& guard) {
  SceneObject* muzzle = art::ModelKit::Find(guard, "muzzle");
  if (!muzzle) {
    engine::Log::Warning("GuardsBuilder: the guard model has no \"muzzle\"; shots leave from the guard's feet");
    // Falling back to the guard itself keeps the flash and its sound working on a model without
    // the part.
    muzzle = &guard;
  }
  SceneObject* flash = art::Effects::Create("muzzleFlash", *muzzle, "shootMuzzleEffect");
  auto* sound = flash->AddComponent<engine::AudioSource>();
  sound->SetClip(art::Sounds::Get("shot"));
  // Otherwise the shot would sound as soon as the guard wakes.
  sound->SetPlayOnAwake(false);
  return flash->GetComponent<engine::ParticleSystem>();
}

// A table at least `length` long: short ones are reported and padded with their last entry.
template <class T>
void PadTo(std::vector<T>& table, std::size_t length, T fallback, const DataNode& node, const char* needs) {
  // Longer tables are kept whole. With 31 prices and the intervals 1.9, 1.47 and 1.44, entries 3
  // to 30 all become 1.44; the fallback is used only for an empty table.
  if (table.size() >= length) return;
  node.Report(fmt::format("has {} entries but needs {} ({}); the last one is repeated", table.size(), length, needs));
  table.resize(length, table.empty() ? fallback : table.back());
}

void CheckPrices(std::vector<int>& costs, const DataNode& node) {
  for (int& cost : costs) {
    // A price of 0 is accepted without a report.
    if (cost >= 0) continue;
    node.Report(fmt::format("a price of {} is below 0; it is free instead", cost));
    cost = 0;
  }
}

void CheckRates(std::vector<float>& rates, float shortest, const DataNode& node, const char* what) {
  for (float& rate : rates) {
    // Written so that a NaN fails the test too and is replaced like a rate that is too low.
    if (rate >= shortest) continue;
    node.Report(fmt::format("{} {} is below {}; {} is used", what, rate, shortest, shortest));
    rate = shortest;
  }
}

void CheckActivateLevels(const std::vector<int>& levels, const DataNode& node) {
  // Only reports and leaves the table as it is. Entry 0 has no threshold, so entry i is compared
  // with kSlotThresholds[i - 1]: an entry 2 of 8 is reported because slot 2 begins at 6. Entries
  // after the fourth slot are not checked.
  for (std::size_t i = 1; i < levels.size() && i <= kSlotThresholds.size(); ++i)
    if (levels[i] != kSlotThresholds[i - 1])
      node.Report(fmt::format("entry {} is {}, but roster slot {} begins at guard level {}; the new-guard bar "
                              "will not empty as that slot begins",
                              i, levels[i], i, kSlotThresholds[i - 1]));
}

std::vector<GuardPost> ReadPosts(const DataNode& guards) {
  const DataNode list = guards["posts"];
  // Health read here is the default that a single post may override; the sensor radius is shared
  // by the whole roster.
  const int health = guards["health"].IntIn(1, kMostGuardHealth, 3);
  const float radius = guards["sensorRadius"].FloatIn(0.1f, kMostSensorRadius, 14);
  std::vector<GuardPost> posts;
  // A missing list and an empty one both lead to the built-in posts, but only the empty one is
  // reported below.
  const std::vector<DataNode> items = list.Exists() ? list.Items() : std::vector<DataNode>{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The first five entries borrow the built-in position with the same index when theirs cannot
    // be used; later ones fall back to a plain GuardPost.
    const GuardPost fallback = i < kPosts.size() ? kPosts[i] : GuardPost{};
    GuardPost post{items[i]["position"].Vec3(fallback.position), items[i]["rotation"].Vec3Or({0, 0, 0}),
                   items[i]["health"].IntIn(1, kMostGuardHealth, health), radius};
    posts.push_back(post);
  }
  // A shorter list is not topped up: two posts in the data make a roster of two.
  if (posts.empty()) {
    if (list.Exists()) list.Report("no guard posts; the design's five are used");
    for (GuardPost post : kPosts) {
      // The built-in posts hold positions only, so the data's health and radius are still applied
      // to each copy.
      post.health = health;
      post.sensorRadius = radius;
      posts.push_back(post);
    }
  }
  return posts;
}

// The HUD element named `name`, or a warning that it is missing.
template <class T>
T* HudPart(engine::Scene& scene, const std::string& name) {
  SceneObject* object = scene.Find(name);
  T* part = object ? object->GetComponent<T>() : nullptr;
  // A missing element costs a warning and gives a null pointer; the build goes on.
  if (!part) engine::Log::Warning("GuardsBuilder: the HUD has no \"{}\"; the economy shows without it", name);
  return part;
}

// The changing parts of an upgrade card, found by its button's name.
UpgradeOffers::Card OfferCard(engine::Scene& scene, const std::string& button) {
  UpgradeOffers::Card card;
  card.face = HudPart<engine::ui::Image>(scene, button);
  // The offer and the badge are plain objects looked up directly, so unlike the two HudPart
  // lookups they can be null without a warning.
  card.offer = scene.Find(button + ".offer");
  card.missingText = HudPart<engine::ui::Text>(scene, button + ".missing");
  card.maxBadge = scene.Find(button + ".max");
  return card;
}

void WireHud(engine::Scene& scene, UpgradeManager& manager) {
  // Names are matched letter for letter with the HUD's objects, including
  // "energryRegenerationLevelText". Renaming one on either side breaks the link with no more than
  // a warning in the log.
  manager.guardsLevelText = HudPart<engine::ui::Text>(scene, "guardsLevelText");
  manager.guardUpgradeCostText = HudPart<engine::ui::Text>(scene, "guardUpgradeCostText");
  manager.energryRegenerationLevelText = HudPart<engine::ui::Text>(scene, "energryRegenerationLevelText");
  manager.energyRegenerationUpgradeCostText = HudPart<engine::ui::Text>(scene, "energyRegenerationUpgradeCostText");
  HudFactory::Bind(HudPart<engine::ui::Button>(scene, "OnClick_UpgradeSoldiers"), &manager,
                   &UpgradeManager::OnClick_UpgradeSoldiers);
  HudFactory::Bind(HudPart<engine::ui::Button>(scene, "OnClick_UpgradeEnergyRegeneration"), &manager,
                   &UpgradeManager::OnClick_UpgradeEnergyRegeneration);
  HudFactory::Bind(HudPart<engine::ui::Button>(scene, "takeSoldierButtonActive"), &manager,
                   &UpgradeManager::OnClick_TakeNewGuard);
  // Shares the manager's object, so the two live and die together.
  auto* offers = manager.GetSceneObject().AddComponent<UpgradeOffers>();
  offers->upgrades = &manager;
  offers->guardCard = OfferCard(scene, "OnClick_UpgradeSoldiers");
  offers->energyCard = OfferCard(scene, "OnClick_UpgradeEnergyRegeneration");
  offers->rosterBar = scene.Find("NewSoldier");
}

void Roster(engine::Scene& scene, UpgradeManager& manager, const DataNode& guards) {
  const std::vector<GuardPost> posts = ReadPosts(guards);
  for (std::size_t i = 0; i < posts.size(); ++i) {
    Guard* guard = MakeGuard(scene, "Guard" + std::to_string(i), posts[i]);
    // Loading brings the taken ones into play; until then only the first stands at its post.
    if (i > 0) guard->GetSceneObject().SetActive(false);
    // Appended in post order, so guards[i] goes with entry i of guardActivateLevels.
    manager.guards.emplace_back(guard);
  }
}

void Pool(engine::Scene& scene, const DataNode& bullets) {
  auto* pool = scene.CreateObject("PoolManager")->AddComponent<PoolManager>();
  // Every pooled bullet is made when the scene loads; the pool grows past it when it must.
  constexpr int kMostPooledBullets = 1000;
  pool->bulletPoolCapacity = bullets["bulletPoolCapacity"].IntIn(0, kMostPooledBullets, pool->bulletPoolCapacity);
  // Captures nothing and takes the scene as an argument, so each bullet is made in the scene the
  // pool passes in.
  pool->bulletPrefab = [](engine::Scene& s) { return MakeBullet(s); };
}

}  // namespace

Guard* MakeGuard(engine::Scene& scene, const std::string& name, const GuardPost& post) {
  // Held until the return, so the guard and its children wake only after the fields below are
  // filled in.
  const Batch batch;
  SceneObject* root = art::Models::Guard(scene);
  root->SetName(name);
  root->SetTag(std::string(engine::Tags::Guard));
  root->transform.SetPosition(post.position);
  root->transform.SetEulerAngles(post.rotation);

  auto* contact = root->AddComponent<engine::BoxCollider>();
  // Two units tall and centred at height 1, the box reaches from the feet at 0 up to 2.
  contact->SetSize({1, 2, 1});
  contact->SetCenter({0, 1, 0});
  contact->SetTrigger(true);
  contact->SetStatic(true);

  SceneObject* sensorObject = Child(scene, *root, "shootingSensor", {0, 1, 0});
  // The sensor has its own object so that it can have its own layer: with a radius of 14 by
  // default it covers much of the field and would otherwise stop rays aimed at things inside it.
  sensorObject->SetLayer(engine::Layers::IgnoreRaycast);
  auto* volume = sensorObject->AddComponent<engine::SphereCollider>();
  volume->SetRadius(post.sensorRadius);
  volume->SetTrigger(true);
  volume->SetStatic(true);
  sensorObject->AddComponent<GuardShootingSensor>();

  auto* guard = root->AddComponent<Guard>();
  guard->health = post.health;
  guard->shootMuzzleEffect = MuzzleFlash(*root);
  SceneObject* death = art::Effects::Create("deathPuff", *root, "deathEffect");
  death->transform.SetLocalPosition({0, 0.8f, 0});
  // Inactive until the guard needs it, so no puff is seen when the guard is made.
  death->SetActive(false);
  guard->deathEffect = death;
  return guard;
}

Bullet* MakeBullet(engine::Scene& scene) {
  // The collider and the effect are handed to the bullet after it is added; the batch keeps it
  // from waking before they are set.
  const Batch batch;
  SceneObject* root = art::Models::Bullet(scene);
  root->SetTag(std::string(engine::Tags::Bullet));
  root->SetLayer(engine::Layers::Bullet);
  auto* ball = root->AddComponent<engine::SphereCollider>();
  ball->SetRadius(0.15f);
  ball->SetTrigger(true);
  SceneObject* effect = art::Effects::Create("hit", *root, "hitEffect");
  auto* bullet = root->AddComponent<Bullet>();
  bullet->col = ball;
  bullet->hitEffect = effect->GetComponent<engine::ParticleSystem>();
  return bullet;
}

void ReadEconomy(UpgradeManager& manager, const DataNode& economy) {
  manager.guardsUpgradeCosts = economy["guardsUpgradeCosts"].IntsOr(kGuardsUpgradeCosts);
  manager.guardShootingIntervals = economy["guardShootingIntervals"].FloatsOr(kGuardShootingIntervals);
  manager.guardActivateLevels = economy["guardActivateLevels"].IntsOr(kGuardActivateLevels);
  manager.energyRegenerationUpgradeCosts = economy["energyRegenerationUpgradeCosts"].IntsOr(kEnergyRegenerationUpgradeCosts);
  manager.energyRegenerationSpeeds = economy["energyRegenerationSpeeds"].FloatsOr(kEnergyRegenerationSpeeds);
  // The checks run before the padding, so a bad last entry is repaired before it is repeated and
  // is reported once. A last interval of 0.01 becomes 0.05, and the padding then copies 0.05.
  CheckPrices(manager.guardsUpgradeCosts, economy["guardsUpgradeCosts"]);
  CheckPrices(manager.energyRegenerationUpgradeCosts, economy["energyRegenerationUpgradeCosts"]);
  CheckRates(manager.guardShootingIntervals, kShortestInterval, economy["guardShootingIntervals"], "an interval of");
  CheckRates(manager.energyRegenerationSpeeds, 0, economy["energyRegenerationSpeeds"], "a speed of");
  // The price tables set the lengths: adding a price without a matching rate repeats the last rate
  // for that level.
  PadTo(manager.guardShootingIntervals, manager.guardsUpgradeCosts.size(), UpgradeManager::kFallbackShootingInterval,
        economy["guardShootingIntervals"], "one per guard level");
  PadTo(manager.energyRegenerationSpeeds, manager.energyRegenerationUpgradeCosts.size(),
        UpgradeManager::kFallbackRegenerationSpeed, economy["energyRegenerationSpeeds"], "one per regeneration level");
  CheckActivateLevels(manager.guardActivateLevels, economy["guardActivateLevels"]);
}

void BuildGuards(engine::Scene& scene, const DataNode& data) {
  auto* manager = scene.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
  ReadEconomy(*manager, data["economy"]);
  Roster(scene, *manager, data["guards"]);
  // The manager's own values serve as fallbacks here, so they must not be changed before this line
  // without meaning to change the defaults.
  manager->guardEntrance = data["guards"]["entrance"].Vec3Or(manager->guardEntrance);
  manager->guardWalkDuration = data["guards"]["walkDuration"].FloatIn(0, 10, manager->guardWalkDuration);
  const DataNode levels = data["economy"]["guardActivateLevels"];
  // Possible only now that the roster's size is known. With seven posts and the five built-in
  // levels, entries 5 and 6 both become 25, so those guards share the fifth one's level.
  PadTo(manager->guardActivateLevels, manager->guards.size(), 0, levels, "one per roster guard");
  // Looks the HUD up by name, so the HUD must already be in the scene when BuildGuards is called.
  WireHud(scene, *manager);
  Pool(scene, data["bullets"]);
}
