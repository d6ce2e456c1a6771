/*
 * Turns a plan into a tree of scene objects. Build creates the joint nodes first, then hangs on
 * each a mesh drawn by the plan's callbacks, and adds the aim points last. The plan's scale goes
 * into the joint offsets in Build and into the vertices in PartMesh, and both must use it or the
 * parts come away from their joints.
 */
#include "art/models/Humanoid.h"

#include "art/models/MeshLibrary.h"
#include "art/models/ModelKit.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace art {
namespace {

// The name holds kind and part but not the scale, so plans that differ in shape or size need
// different kinds. An empty callback gives a part without geometry; calling it would throw.
std::shared_ptr<engine::Mesh> PartMesh(const HumanoidPlan& plan, const std::string& part,
                                       const std::function<void(LowPolyMesh&)>& build) {
  return MeshLibrary::Get(plan.kind + "." + part, [&](LowPolyMesh& m) {
    m.Push({}, {}, glm::vec3(plan.scale));
    if (build) build(m);
    m.Pop();
  });
}

engine::MeshRenderer* DrawPart(engine::SceneObject& node, const HumanoidPlan& plan, const std::string& part,
                               const std::function<void(LowPolyMesh&)>& build) {
  return ModelKit::Draw(node, PartMesh(plan, part, build), plan.material);
}

}  // namespace

HumanoidModel Humanoid::Build(engine::Scene& scene, const std::string& rootName, const HumanoidPlan& plan) {
  const float s = plan.scale;
  HumanoidModel model;
  model.root = ModelKit::Root(scene, rootName);
  engine::SceneObject* hips = ModelKit::Node(*model.root, "hips", {0, plan.hipHeight * s, 0});
  engine::SceneObject* torso = ModelKit::Node(*hips, "torso", {0, 0.04f * s, 0}, plan.torsoRest);
  engine::SceneObject* head = ModelKit::Node(*torso, "head", {0, plan.neckHeight * s, 0}, plan.headRest);
  // With the default plan this is 0.6 - 0.08 = 0.52 above the waist.
  const float shoulderY = (plan.neckHeight - plan.shoulderDrop) * s;
  engine::SceneObject* armL = ModelKit::Node(*torso, "armL", {-plan.shoulderHalfWidth * s, shoulderY, 0}, plan.armLRest);
  engine::SceneObject* armR = ModelKit::Node(*torso, "armR", {plan.shoulderHalfWidth * s, shoulderY, 0}, plan.armRRest);
  engine::SceneObject* legL = ModelKit::Node(*hips, "legL", {-plan.hipHalfWidth * s, -0.04f * s, 0});
  engine::SceneObject* legR = ModelKit::Node(*hips, "legR", {plan.hipHalfWidth * s, -0.04f * s, 0});

  DrawPart(*hips, plan, "hips", plan.hips);
  model.body = DrawPart(*torso, plan, "torso", plan.torso);
  DrawPart(*head, plan, "head", plan.head);
  // Fits the limb callbacks, which also take a side, to DrawPart. Left and right have separate
  // mesh names because the side can change the geometry.
  auto limb = [&](engine::SceneObject& node, const char* part, float side,
                  const std::function<void(LowPolyMesh&, float)>& build) {
    DrawPart(node, plan, part, [&](LowPolyMesh& m) {
      if (build) build(m, side);
    });
  };
  limb(*armL, "armL", -1, plan.arm);
  limb(*armR, "armR", 1, plan.arm);
  limb(*legL, "legL", -1, plan.leg);
  limb(*legR, "legR", 1, plan.leg);

  ModelKit::Node(*torso, "bulletPoint0", {0, plan.neckHeight * 0.6f * s, 0.05f * s});
  ModelKit::Node(*head, "bulletPoint1", {0, 0.2f * s, 0.05f * s});
  ModelKit::Node(*hips, "bulletPoint2", {0, 0.05f * s, 0.05f * s});
  return model;
}

}  // namespace art
