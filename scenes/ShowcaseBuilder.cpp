#include "scenes/ShowcaseBuilder.h"

#include <string>
#include <string_view>

#include "art/Models.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Textures.h"
#include "engine/ui/Image.h"
#include "presentation/effects/Turntable.h"
#include "presentation/effects/VertexColorEdit.h"
#include "scenes/DataNode.h"

namespace {

using engine::SceneObject;

// The kinds of the four new-enemy screens first, in the order of their showcase children; the
// almanac also shows the first kind and the giant. The giant, three times as tall, stands back.
struct ShowcaseKind {
  const char* kind;
  float distance;  // times the model offset's
};
constexpr ShowcaseKind kShowcaseKinds[] = {{"ZOMBIE", 1}, {"SOLDIER", 1}, {"ROBOT", 1}, {"DARTH VADER", 1}, {"BASIC", 1}, {"GIANT", 2.9f}};

void OnShowcaseLayer(SceneObject& object) {
  object.SetLayer(engine::Layers::Showcase);
  for (std::size_t i = 0; i < object.transform.ChildCount(); ++i) OnShowcaseLayer(object.transform.Child(i)->GetSceneObject());
}

// A low round plinth, painted once through the mesh's vertex colours.
void Plinth(engine::Scene& scene, SceneObject& parent, glm::vec4 color) {
  SceneObject* plinth = scene.CreateObject(parent.Name() + ".plinth", &parent.transform);
  plinth->transform.SetLocalPosition({0, -0.08f, 0});
  auto* renderer = plinth->AddComponent<engine::MeshRenderer>(engine::MeshPrimitives::Cylinder(0.75f, 0.16f, 32),
                                                              engine::Material::Create(engine::ShaderKind::Lit));
  auto* paint = plinth->AddComponent<VellTemplate::VertexColorEdit>();
  paint->targetMeshRenderer = renderer;
  paint->targetColor = color;
  paint->ChangeVertexColor();
}

void Kind(engine::Scene& scene, SceneObject& holder, const ShowcaseKind& kind, const DataNode& node) {
  // In front of the camera, looking a little down on it.
  holder.transform.SetLocalPosition(node["modelOffset"].Vec3Or({0, -1.05f, 5.2f}) * kind.distance);
  const bool giant = std::string_view(kind.kind) == "GIANT";
  SceneObject* model = giant ? art::Models::Boss(scene) : art::Models::Enemy(kind.kind, scene);
  model->SetName(holder.Name() + ".model");
  model->transform.SetParent(&holder.transform, false);
  model->transform.SetLocalEulerAngles({0, 180, 0});  // facing the camera before it turns
  if (auto* animator = model->GetComponent<engine::Animator>()) animator->Play("idle");
  model->AddComponent<VellTemplate::Turntable>()->degreesPerSecond = node["degreesPerSecond"].FloatIn(-360, 360, 30);
  Plinth(scene, holder, node["plinthColor"].ColorOr({0.96f, 0.76f, 0.26f, 1}));
  OnShowcaseLayer(holder);
}

}  // namespace

void BuildShowcase(engine::Scene& scene, SceneObject& showcase, const DataNode& node) {
  auto* camera = showcase.AddComponent<engine::Camera>();
  const int side = node["textureSize"].IntIn(64, 2048, 512);  // a huge one would not fit in memory
  camera->targetTexture = engine::Textures::AddRenderTarget(side, side);
  camera->cullingMask = 1u << engine::Layers::Showcase;
  camera->clearColor = {0, 0, 0, 0};  // the ring's backdrop shows around the model
  camera->fieldOfView = node["fieldOfView"].FloatIn(1, 179, 30);
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 30;
  for (std::size_t i = 0; i < std::size(kShowcaseKinds); ++i) {
    SceneObject* holder = scene.CreateObject("unlockedEnemyCamera.showcase" + std::to_string(i), &showcase.transform);
    Kind(scene, *holder, kShowcaseKinds[i], node);
    holder->SetActive(false);
  }
  if (SceneObject* view = scene.Find("unlockedEnemyView"))
    if (auto* image = view->GetComponent<engine::ui::Image>()) {
      image->sprite = {camera->targetTexture, {0, 1}, {1, 0}};  // drawn rows run bottom to top
      image->color = glm::vec4(1);
    }
}

std::vector<std::string> ShowcaseKinds() {
  std::vector<std::string> kinds;
  for (const ShowcaseKind& kind : kShowcaseKinds) kinds.emplace_back(kind.kind);
  return kinds;
}
