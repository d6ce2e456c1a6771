/*
 * Builds what the player needs to draw lines of obstacles and wires it into a DragableItemsControl
 * and an ObstacleManager. ReadLook lays the scene data over built-in numbers, and the resulting
 * SegmentLook is captured in a recipe that builds the template at once and stays in its Prefab for
 * building more. BuildDragPlacement parks both templates under an inactive holder, then makes the
 * drag control with its carrier, cursor, sound and floor. The manager must already exist, since it
 * receives the templates and the drag control as pointers.
 */
#include "scenes/DragPlacementBuilder.h"

#include <string>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "art/Models.h"
#include "art/models/Effects.h"
#include "art/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Tags.h"
#include "engine/render/ParticleSystem.h"
#include "game/obstacles/DragableItemsControl.h"
#include "game/obstacles/ObstacleControl.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/obstacles/ObstacleParentControl.h"
#include "game/obstacles/RazorWire.h"
#include "game/obstacles/SandBag.h"
#include "scenes/DataNode.h"

namespace {

using engine::SceneObject;

// The center is relative to the object that carries the box; the size holds full side lengths, not
// halves.
struct Box {
  glm::vec3 center;
  glm::vec3 size;
};

// How one segment template is tuned. Segments lie along their z axis; the effect area reaches
// out on both sides of the line, where the queue forms and where a leaper lands.
struct SegmentLook {
  // The values below are the sandbag's; ReadLook swaps in the wire's own.
  bool razorWire = false;
  float dist = 1.1f;
  // The center is half as high as the box, 0.35 of 0.7, so the volume stands on the segment's
  // origin.
  Box trigger{{0, 0.35f, 0}, {0.7f, 0.7f, 1.2f}};
  // Six wide around the line, so it reaches 3 units to each side.
  Box effectArea{{0, 0.5f, 0}, {6, 1, 1.2f}};
};

constexpr glm::vec3 kTemplatesAt{0, -100, 0};

// Vec3Or reports a wrong shape; this adds the rule that a box has volume. One bad side replaces
// all three: [2, 0, 2] gives the whole fallback.
glm::vec3 PositiveSize(const DataNode& node, glm::vec3 fallback) {
  const glm::vec3 size = node.Vec3Or(fallback);
  if (size.x > 0 && size.y > 0 && size.z > 0) return size;
  node.Report(fmt::format("every side must be above 0; using [{}, {}, {}]", fallback.x, fallback.y, fallback.z));
  return fallback;
}

// Center and size fall back separately, so data may tune just one of them.
Box ReadBox(const DataNode& node, Box fallback) {
  return {node["center"].Vec3Or(fallback.center), PositiveSize(node["size"], fallback.size)};
}

SegmentLook ReadLook(const DataNode& node, bool razorWire) {
  SegmentLook look;
  look.razorWire = razorWire;
  // The wire's numbers go in before the data is read because they serve as its fallbacks.
  if (razorWire) {
    look.dist = 1.15f;
    look.trigger = {{0, 0.4f, 0}, {0.8f, 0.8f, 1.25f}};
    look.effectArea = {{0, 0.5f, 0}, {6, 1, 1.25f}};
  }
  // look.dist changes only for an accepted value, so the report below still prints the default. A
  // missing dist yields that default and passes.
  const float dist = node["dist"].FloatOr(look.dist);
  if (dist > 0) look.dist = dist;
  else node["dist"].Report(fmt::format("the spacing of a line must be above 0; using {}", look.dist));
  look.trigger = ReadBox(node["trigger"], look.trigger);
  look.effectArea = ReadBox(node["effectArea"], look.effectArea);
  return look;
}

// The box is a trigger in both uses. A segment's own volume starts disabled, its effect area
// enabled.
engine::BoxCollider* AddBox(SceneObject& object, const Box& box, bool enabled) {
  auto* collider = object.AddComponent<engine::BoxCollider>();
  collider->SetCenter(box.center);
  collider->SetSize(box.size);
  collider->SetTrigger(true);
  collider->SetEnabled(enabled);
  return collider;
}

// One segment: the art's model (removal effect, then the four pieces), its trigger volume and
// behaviour on the root (switched on as the segment is placed), the record the drag placement
// reads, the part a ditch's water swallows, and the effect area as the last child.
SceneObject* Segment(engine::Scene& scene, const SegmentLook& look) {
  SceneObject* root = look.razorWire ? art::Models::RazorWire(scene) : art::Models::SandBag(scene);
  // This layer is not in the drag's floorLayerMask, which holds Ground and Floor.
  root->SetLayer(engine::Layers::IgnoreRaycast);
  AddBox(*root, look.trigger, false);
  if (look.razorWire) root->AddComponent<RazorWire>();
  else root->AddComponent<SandBag>();
  auto* control = root->AddComponent<ObstacleControl>();
  control->dist = look.dist;
  control->colliderObstacle = root;
  root->AddComponent<ObstacleParentControl>()->parent = root;
  SceneObject* area = scene.CreateObject("ObstacleEffectArea", &root->transform);
  area->SetTag(std::string(engine::Tags::ObstacleEffectArea));
  area->SetLayer(engine::Layers::IgnoreRaycast);
  AddBox(*area, look.effectArea, true);
  return root;
}

// Looks the name up first because another builder may have made the holder: the battlefield also
// finds or creates "EndGenerateItemsParent", and both must use the same object.
SceneObject* Holder(engine::Scene& scene, const std::string& name) {
  if (SceneObject* found = scene.Find(name)) return found;
  return scene.CreateObject(name);
}

// The floor the finger's ray lands on: the battlefield, its top a hair under the ground so that
// nothing standing on the ground touches it.
void Floor(engine::Scene& scene, const DataNode& node) {
  SceneObject* floor = scene.CreateObject("dragFloor");
  floor->SetLayer(engine::Layers::Ground);
  // The defaults here and below match the battlefield's: 96 long around z 28 covers z -20 to 76.
  floor->transform.SetPosition(node["position"].Vec3Or({0, 0, 28}));
  const glm::vec2 size = node["size"].Vec2Or({40, 96});
  auto* box = floor->AddComponent<engine::BoxCollider>();
  box->SetSize({size.x, 1, size.y});
  // The box is 1 thick, so its top lies at -0.51 + 0.5 = -0.01.
  box->SetCenter({0, -0.51f, 0});
  box->SetStatic(true);
}

// The end point and the dust are children of the carrier, so they move along with it.
SceneObject* Carrier(engine::Scene& scene, const DataNode& node, DragableItemsControl& drag) {
  SceneObject* carrier = scene.CreateObject("movementObj");
  SceneObject* end = scene.CreateObject("endPoint", &carrier->transform);
  end->transform.SetLocalPosition(node["endPoint"].Vec3Or(glm::vec3(0)));
  SceneObject* particles = scene.CreateObject("particlesParent", &carrier->transform);
  SceneObject* dust = art::Effects::Create("dragDust", *particles);
  // Keeps the dust from starting by itself when its object is enabled.
  if (auto* system = dust->GetComponent<engine::ParticleSystem>()) system->playOnEnable = false;
  drag.movementObj = carrier;
  drag.endPoint = end;
  drag.particlesParent = particles;
  return carrier;
}

void Sound(engine::Scene& scene, DragableItemsControl& drag) {
  SceneObject* object = scene.CreateObject("DragableItemsControl.sound", &drag.GetSceneObject().transform);
  auto* source = object->AddComponent<engine::AudioSource>();
  // Without this the placing sound would play as the scene starts.
  source->SetPlayOnAwake(false);
  source->SetClip(art::Sounds::Get("place"));
  drag.sound = source;
}

}  // namespace

// razorWire picks the look, the model and the name, but not the data: the caller must pass the
// section that matches it.
SceneObject* BuildObstacleTemplate(engine::Scene& scene, const DataNode& node, bool razorWire) {
  const SegmentLook look = ReadLook(node, razorWire);
  // Captured by value, as the recipe outlives this function inside the Prefab. It covers the
  // segment only; the name and the Prefab component are added to the template afterwards.
  const engine::Prefab::Recipe recipe = [look](engine::Scene& s) { return Segment(s, look); };
  SceneObject* made = recipe(scene);
  made->SetName(razorWire ? "razorWire" : "sandBag");
  made->AddComponent<engine::Prefab>()->recipe = recipe;
  return made;
}

void BuildDragPlacement(engine::Scene& scene, const DataNode& node, ObstacleManager& obstacles) {
  SceneObject* templates = scene.CreateObject("obstacleTemplates");
  templates->transform.SetPosition(kTemplatesAt);
  templates->SetActive(false);
  // The one flag selects the data section, the look and the manager's slot together, so the three
  // cannot get mixed up.
  for (bool razorWire : {false, true}) {
    SceneObject* made = BuildObstacleTemplate(scene, node[razorWire ? "razorWire" : "sandBag"], razorWire);
    made->transform.SetParent(&templates->transform, false);
    (razorWire ? obstacles.razorWire : obstacles.sandBag) = made;
  }

  auto* drag = scene.CreateObject("DragableItemsControl")->AddComponent<DragableItemsControl>();
  drag->floorLayerMask = engine::LayerMask::Of(engine::Layers::Ground) | engine::LayerMask::Of(engine::Layers::Floor);
  drag->newParent = Holder(scene, "NewGenerateItemsParent");
  drag->garbageParent = Holder(scene, "EndGenerateItemsParent");
  drag->deadParent = Holder(scene, "deadParent");
  Carrier(scene, node, *drag);
  SceneObject* cursor = art::Models::DragCursor(scene);
  cursor->SetName("cursor");
  cursor->SetActive(false);
  drag->cursor = cursor;
  Sound(scene, *drag);
  Floor(scene, node["floor"]);
  // Handed over last, when the fields of the drag control are filled in.
  obstacles.dragEvent = drag;
}
