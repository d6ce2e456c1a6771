#pragma once
// Humanoid: the rigged body that guards, the enemy kinds and the giant share. Seven parts, each
// a node with its own mesh, pivoted at its joint, named for the clips:
//   hips (at hip height) -> torso (waist) -> head (neck), armL / armR (shoulders)
//   hips -> legL / legR (hip joints)
// plus aim points "bulletPoint0" (chest), "bulletPoint1" (head), "bulletPoint2" (belly).
// The body faces +z; x is its right. Every part shares the plan's material (vertex colours).
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "art/models/LowPolyMesh.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
class Scene;
class SceneObject;
}  // namespace engine

namespace art {

struct HumanoidPlan {
  std::string kind;  // prefix of the mesh names ("ZOMBIE.torso")
  float scale = 1;   // the whole body; the giant is about three
  // Proportions in body units (scale 1), from the ground up.
  float hipHeight = 0.8f;
  float hipHalfWidth = 0.14f;
  float neckHeight = 0.6f;  // neck above the waist
  float shoulderHalfWidth = 0.3f;
  float shoulderDrop = 0.08f;  // shoulder joints below the neck
  // Rest poses (Euler degrees), e.g. a zombie's arms held out, a guard's rifle raised.
  glm::vec3 torsoRest{0}, headRest{0}, armLRest{0}, armRRest{0};
  // Each part's geometry in its own frame, in body units, pivot at the origin; limbs hang
  // down -y. `side` is -1 for the left limb and +1 for the right one.
  std::function<void(LowPolyMesh&)> hips, torso, head;
  std::function<void(LowPolyMesh&, float side)> arm, leg;
  std::shared_ptr<engine::Material> material;
};

struct HumanoidModel {
  engine::SceneObject* root = nullptr;
  engine::MeshRenderer* body = nullptr;  // the torso's renderer: the one the game treats as the body
};

class Humanoid {
 public:
  static HumanoidModel Build(engine::Scene& scene, const std::string& rootName, const HumanoidPlan& plan);
};

}  // namespace art
