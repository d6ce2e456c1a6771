#pragma once
// Models: the one place the game's scene builders get a model from. Each factory builds the
// object tree into the scene — named parts, mesh renderers, and for rigged bodies an Animator
// with its controller (art::Clips) — and returns the root, placed at the origin.
//
//   SceneObject* zombie = art::Models::Enemy("ZOMBIE", scene);
//   MeshRenderer* body = art::Models::BodyRenderer(*zombie);        // the Enemy's skinnedMeshRenderer
//   std::vector<SceneObject*> aims = art::Models::BulletPoints(*zombie);
//
// Enemy bodies use Materials::EnemyDefault(); a BodyRenderers on the root makes every part follow
// the body renderer, so the game may swap, hide and fade the body through that one renderer.
// Layouts of each model: see EnemyModels, UnitModels, StructureModels and PowerupModels.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art/models/StructureModels.h"

namespace engine {
class MeshRenderer;
class Scene;
class SceneObject;
}  // namespace engine

namespace art {

class Models {
 public:
  // The regular enemy kinds, in the order the game meets them: "BASIC", "ZOMBIE", "SOLDIER",
  // "ROBOT", "DARTH VADER".
  static const std::vector<std::string>& EnemyKinds();
  // An unknown kind is reported and built as "BASIC".
  static engine::SceneObject* Enemy(std::string_view kind, engine::Scene& scene);
  // The giant, about three times an enemy's height.
  static engine::SceneObject* Boss(engine::Scene& scene);
  static engine::SceneObject* Guard(engine::Scene& scene);

  static engine::SceneObject* Battlefield(engine::Scene& scene, std::span<const GroundHole> holes = {});
  static engine::SceneObject* DitchSpot(engine::Scene& scene);
  static engine::SceneObject* AllyBase(engine::Scene& scene);
  static engine::SceneObject* Bullet(engine::Scene& scene);
  static engine::SceneObject* SandBag(engine::Scene& scene);
  static engine::SceneObject* RazorWire(engine::Scene& scene);
  static engine::SceneObject* FreezeSweeper(engine::Scene& scene);
  static engine::SceneObject* DragCursor(engine::Scene& scene);
  static engine::SceneObject* LavaRock(engine::Scene& scene);
  static engine::SceneObject* Aircraft(engine::Scene& scene);
  static engine::SceneObject* AircraftRocket(engine::Scene& scene);
  static engine::SceneObject* MissileLauncher(engine::Scene& scene);
  static engine::SceneObject* Meteor(engine::Scene& scene);
  static engine::SceneObject* BalloonBomber(engine::Scene& scene);

  // Every model by one name: the enemy kinds, "GIANT", "Guard", "Battlefield", "Ditch",
  // "AllyBase", "Bullet", "SandBag", "RazorWire", "DragCursor", "FreezeActivator", "LavaRock", "Aircraft",
  // "AircraftRocket", "MissileLauncher", "Meteor", "BalloonBomber". Unknown: reported, nullptr.
  static const std::vector<std::string>& Names();
  static engine::SceneObject* Build(std::string_view name, engine::Scene& scene);

  // The renderer the game treats as a rigged body (the torso's); nullptr for other models.
  static engine::MeshRenderer* BodyRenderer(const engine::SceneObject& root);
  // The aim points "bulletPoint0".."bulletPoint2" of a rigged body, in that order.
  static std::vector<engine::SceneObject*> BulletPoints(const engine::SceneObject& root);
};

}  // namespace art
