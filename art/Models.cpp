/*
 * Builds the game's models as object trees in a scene, either through a method for each model or
 * by name through Build. Build looks the name up in a table whose factories call those same
 * methods, so both ways give the same tree. Each method runs its builder inside Batched, and the
 * enemies, the boss and the guard also get an animator with their controller. BodyRenderer and
 * BulletPoints work the other way, finding parts in a tree already built.
 */
#include "art/Models.h"

#include <functional>
#include <map>

#include "art/clips/Clips.h"
#include "art/models/BodyRenderers.h"
#include "art/models/EnemyModels.h"
#include "art/models/ModelKit.h"
#include "art/models/PowerupModels.h"
#include "art/models/UnitModels.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace art {
namespace {

// Builds inside one batch, so that nothing wakes (no effect plays, no animator starts) before
// the whole tree, its hidden parts and its settings are in place.
template <class Build>
engine::SceneObject* Batched(Build&& build) {
  // Without an engine there is no batch to open and the build simply runs. The answer is kept so
  // that EndBatch is called exactly when BeginBatch was.
  const bool batch = engine::Engine::Exists();
  if (batch) engine::Engine::Current().BeginBatch();
  engine::SceneObject* root = build();
  if (batch) engine::Engine::Current().EndBatch();
  return root;
}

// The last steps shared by Enemy and Boss. Guard sets its controller itself and does not go
// through Gather here.
engine::SceneObject* Rigged(const HumanoidModel& model, std::shared_ptr<const engine::AnimatorController> controller) {
  BodyRenderers::Gather(*model.root, *model.body);
  model.root->AddComponent<engine::Animator>()->SetController(std::move(controller));
  return model.root;
}

using Factory = std::function<engine::SceneObject*(engine::Scene&)>;

// Filled once, on the first call, and only read after that. The std::less<> comparison lets Build
// search with a string_view without making a string.
const std::map<std::string, Factory, std::less<>>& Factories() {
  static const std::map<std::string, Factory, std::less<>> factories = [] {
    std::map<std::string, Factory, std::less<>> f;
    for (const std::string& kind : EnemyModels::Kinds())
      f[kind] = [kind](engine::Scene& s) { return Models::Enemy(kind, s); };
    // Set after the loop, so the boss's name leads to Models::Boss even if the kinds held it too;
    // Models::Enemy would turn it into a "BASIC".
    f[EnemyModels::kBoss] = Models::Boss;
    f["Guard"] = Models::Guard;
    // A lambda, because Battlefield also takes holes: the call leaves them at their default, which
    // a plain function pointer could not do.
    f["Battlefield"] = [](engine::Scene& s) { return Models::Battlefield(s); };
    // The key is not always the method's name: "Ditch" builds DitchSpot, and "FreezeActivator"
    // below builds FreezeSweeper.
    f["Ditch"] = Models::DitchSpot;
    f["AllyBase"] = Models::AllyBase;
    f["Bullet"] = Models::Bullet;
    f["SandBag"] = Models::SandBag;
    f["RazorWire"] = Models::RazorWire;
    f["FreezeActivator"] = Models::FreezeSweeper;
    f["DragCursor"] = Models::DragCursor;
    f["LavaRock"] = Models::LavaRock;
    f["Aircraft"] = Models::Aircraft;
    f["AircraftRocket"] = Models::AircraftRocket;
    f["MissileLauncher"] = Models::MissileLauncher;
    f["Meteor"] = Models::Meteor;
    f["BalloonBomber"] = Models::BalloonBomber;
    return f;
  }();
  return factories;
}

}  // namespace

const std::vector<std::string>& Models::EnemyKinds() { return EnemyModels::Kinds(); }

engine::SceneObject* Models::Enemy(std::string_view kind, engine::Scene& scene) {
  std::string key(kind);
  // The boss is refused here as an unknown kind is: either logs a warning and gives a "BASIC"
  // enemy, so a wrong kind does not yield null.
  if (!EnemyModels::IsKind(kind) || kind == EnemyModels::kBoss) {
    engine::Log::Warning("Models::Enemy: no enemy kind \"{}\"; a \"BASIC\" enemy was built instead", key);
    key = "BASIC";
  }
  // Capturing by reference is sound, as Batched runs the lambda before it returns.
  return Batched([&] { return Rigged(Humanoid::Build(scene, key, EnemyModels::Plan(key)), Clips::Enemy(key)); });
}

engine::SceneObject* Models::Boss(engine::Scene& scene) {
  return Batched([&] {
    return Rigged(Humanoid::Build(scene, EnemyModels::kBoss, EnemyModels::Plan(EnemyModels::kBoss)),
                  Clips::Enemy(EnemyModels::kBoss));
  });
}

engine::SceneObject* Models::Guard(engine::Scene& scene) {
  return Batched([&] {
    HumanoidModel model = UnitModels::Guard(scene);
    model.root->AddComponent<engine::Animator>()->SetController(Clips::Guard());
    return model.root;
  });
}

engine::SceneObject* Models::Battlefield(engine::Scene& scene, std::span<const GroundHole> holes) {
  return Batched([&] { return StructureModels::Battlefield(scene, holes); });
}

engine::SceneObject* Models::DitchSpot(engine::Scene& scene) {
  return Batched([&] { return StructureModels::DitchSpot(scene); });
}

engine::SceneObject* Models::AllyBase(engine::Scene& scene) {
  return Batched([&] { return StructureModels::AllyBase(scene); });
}

engine::SceneObject* Models::Bullet(engine::Scene& scene) { return Batched([&] { return UnitModels::Bullet(scene); }); }

engine::SceneObject* Models::SandBag(engine::Scene& scene) { return Batched([&] { return UnitModels::SandBag(scene); }); }

engine::SceneObject* Models::RazorWire(engine::Scene& scene) {
  return Batched([&] { return UnitModels::RazorWire(scene); });
}

engine::SceneObject* Models::FreezeSweeper(engine::Scene& scene) {
  return Batched([&] { return UnitModels::FreezeSweeper(scene); });
}

engine::SceneObject* Models::DragCursor(engine::Scene& scene) {
  return Batched([&] { return UnitModels::DragCursor(scene); });
}

engine::SceneObject* Models::LavaRock(engine::Scene& scene) {
  return Batched([&] { return PowerupModels::LavaRock(scene); });
}

engine::SceneObject* Models::Aircraft(engine::Scene& scene) {
  return Batched([&] { return PowerupModels::Aircraft(scene); });
}

engine::SceneObject* Models::AircraftRocket(engine::Scene& scene) {
  return Batched([&] { return PowerupModels::AircraftRocket(scene); });
}

engine::SceneObject* Models::MissileLauncher(engine::Scene& scene) {
  return Batched([&] { return PowerupModels::MissileLauncher(scene); });
}

engine::SceneObject* Models::Meteor(engine::Scene& scene) { return Batched([&] { return PowerupModels::Meteor(scene); }); }

engine::SceneObject* Models::BalloonBomber(engine::Scene& scene) {
  return Batched([&] { return PowerupModels::BalloonBomber(scene); });
}

// The enemy kinds come first, then the rest in the order written here. Keep the list in step with
// Factories: Content::Generate builds each name, and one without a factory would come back from
// Build as null.
const std::vector<std::string>& Models::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n(EnemyModels::Kinds());
    for (const char* other : {EnemyModels::kBoss, "Guard", "AllyBase", "Ditch", "Battlefield", "Bullet", "SandBag",
                              "RazorWire", "DragCursor", "FreezeActivator", "LavaRock", "Aircraft", "AircraftRocket", "MissileLauncher",
                              "Meteor", "BalloonBomber"})
      n.emplace_back(other);
    return n;
  }();
  return names;
}

engine::SceneObject* Models::Build(std::string_view name, engine::Scene& scene) {
  const auto found = Factories().find(name);
  if (found == Factories().end()) {
    engine::Log::Warning("Models::Build: no model named \"{}\"", name);
    return nullptr;
  }
  return found->second(scene);
}

engine::MeshRenderer* Models::BodyRenderer(const engine::SceneObject& root) {
  // When the root has a BodyRenderers, its leader is the answer even if that is null; the torso is
  // tried only for a root without one.
  if (const auto* group = root.GetComponent<BodyRenderers>()) return group->leader.Get();
  const engine::SceneObject* torso = ModelKit::Find(root, "torso");
  return torso ? torso->GetComponent<engine::MeshRenderer>() : nullptr;
}

// Points come in the order of their numbers, and a missing one is skipped rather than left as
// null. A model with only bulletPoint0 and bulletPoint2 gives two entries, the second being
// bulletPoint2, so an index need not equal the number in the name. Empty when the model has none.
std::vector<engine::SceneObject*> Models::BulletPoints(const engine::SceneObject& root) {
  std::vector<engine::SceneObject*> points;
  for (const char* name : {"bulletPoint0", "bulletPoint1", "bulletPoint2"})
    if (engine::SceneObject* p = ModelKit::Find(root, name)) points.push_back(p);
  return points;
}

}  // namespace art
