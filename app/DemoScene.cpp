/*
 * Builds a lit world and then a UI strip into the scene it is given. The shapes and the bar's fill
 * carry a DemoMotion whose step works out the whole state from the current game time, so nothing
 * is summed up from frame to frame. The click counter is the exception: it keeps its count inside
 * its handler. Shape and UiElement create and place the objects and return them, so the builders
 * can hang renderers, motions and texts on the result. UI places and the bar's formula come from
 * DemoLayout, which must stay in step with what is drawn.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using engine::Material;
using engine::MeshPrimitives;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::ShaderKind;

// Moves its object as a function of game time, so the demo looks the same at the same time.
class DemoMotion : public engine::Component {
 public:
  explicit DemoMotion(std::function<void(SceneObject&, float)> step) : _step(std::move(step)) {}
  // The step gets the time itself, not the time since the last frame. A step that added to the old
  // pose would make the result depend on the frame rate.
  void Update() override { _step(GetSceneObject(), static_cast<float>(engine::Time::GameTime())); }

 private:
  std::function<void(SceneObject&, float)> _step;
};

// Mesh and material are shared pointers, so passing the same ones to several calls makes the
// objects share them. A later change to such a material shows on all of them.
SceneObject* Shape(engine::Scene& scene, const char* name, std::shared_ptr<engine::Mesh> mesh,
                   std::shared_ptr<Material> material, glm::vec3 position, glm::vec3 scale = glm::vec3(1)) {
  SceneObject* o = scene.CreateObject(name);
  o->transform.SetPosition(position);
  o->transform.SetLocalScale(scale);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

void BuildWorld(engine::Scene& scene) {
  auto& settings = engine::RenderSettings::Current();
  settings.ambientColor = {0.45f, 0.48f, 0.58f};
  settings.fog = true;
  // The same colour as the camera's clearColor below, so distant ground fades into the background
  // without a visible edge. Change both together.
  settings.fogColor = {0.62f, 0.74f, 0.86f};
  settings.fogStartDistance = 30;
  settings.fogEndDistance = 90;
  settings.shadowDistance = 45;

  SceneObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform.SetPosition({0, 17, -13});
  // Aims from where the camera stands, so the position has to be set first. From (0, 17, -13) to
  // (0, 0, 9) it looks down by about 38 degrees.
  cameraObject->transform.LookAt({0, 0, 9});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 55;
  camera->clearColor = {0.62f, 0.74f, 0.86f, 1};

  SceneObject* sun = scene.CreateObject("Sun");
  sun->transform.SetEulerAngles({50, -35, 0});
  sun->AddComponent<engine::Light>()->intensity = 1.05f;

  Shape(scene, "Ground", MeshPrimitives::Plane(60, 90, 8), Material::Create(ShaderKind::Lit, DemoLayout::kGround, "Ground"),
        {0, 0, 20});

  Shape(scene, "Keep", MeshPrimitives::Cube(), Material::Create(ShaderKind::Lit, {0.62f, 0.6f, 0.58f, 1}, "Stone"),
        {0, 2, 17}, {4, 4, 4})
      ->AddComponent<DemoMotion>([](SceneObject& o, float t) { o.transform.SetEulerAngles({0, t * 20, 0}); });

  // One mesh for both the ball and the balloon; their scales, 1.6 and 2, make the difference in
  // size.
  auto sphere = MeshPrimitives::Sphere(0.5f, 24, 12);
  SceneObject* ball =
      Shape(scene, "Ball", sphere, Material::Create(ShaderKind::Lit, {0.85f, 0.2f, 0.18f, 1}, "Red"), {-4, 1, 8}, glm::vec3(1.6f));
  ball->AddComponent<DemoMotion>([](SceneObject& o, float t) {
    // A circle of radius 2.5 around x -4, z 9, one round in about 4.5 s, with a bounce between y 1
    // and 1.8 about every 1.05 s. At time 0 this gives (-1.5, 1, 9), so the position passed to
    // Shape holds only until the first update.
    o.transform.SetPosition({-4 + 2.5f * std::cos(t * 1.4f), 1 + 0.8f * std::abs(std::sin(t * 3)), 9 + 2.5f * std::sin(t * 1.4f)});
  });
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  trail->time = 0.8f;
  trail->startWidth = 0.6f;
  trail->startColor = {1, 0.9f, 0.7f, 0.8f};
  trail->material = Material::Create(ShaderKind::Particle, glm::vec4(1), "Trail");

  Shape(scene, "Drum", MeshPrimitives::Cylinder(0.5f, 1, 24), Material::Create(ShaderKind::Lit, {0.2f, 0.42f, 0.85f, 1}, "Blue"),
        {4.5f, 1, 9}, {1.6f, 2, 1.6f})
      ->AddComponent<DemoMotion>([](SceneObject& o, float t) { o.transform.SetEulerAngles({0, 0, 25 * std::sin(t * 2)}); });

  // A body that fades to a colour and back, through its own property block.
  auto fadeMaterial = Material::Create(ShaderKind::FadeToColor, {0.9f, 0.75f, 0.3f, 1}, "Fading");
  fadeMaterial->SetColor("_PassingColor", {0.15f, 0.1f, 0.35f, 1});
  Shape(scene, "Fader", MeshPrimitives::Cube(), fadeMaterial, {-3.5f, 0.9f, 3}, glm::vec3(1.8f))
      ->AddComponent<DemoMotion>([](SceneObject& o, float t) {
        engine::MaterialPropertyBlock block;
        // Swings between 0 and 1 about every 3.1 s, starting at 0.5. The value goes to this
        // object's renderer and leaves fadeMaterial as it was.
        block.SetFloat("_PassingtoColorA", 0.5f + 0.5f * std::sin(t * 2));
        o.GetComponent<MeshRenderer>()->SetPropertyBlock(block);
        o.transform.SetEulerAngles({0, 45 + t * 30, 0});
      });

  auto dissolve = Material::Create(ShaderKind::Dissolve, {0.55f, 0.85f, 0.95f, 1}, "Balloon");
  Shape(scene, "Balloon", sphere, dissolve, {3.5f, 1.6f, 3}, glm::vec3(2))
      ->AddComponent<DemoMotion>([dissolve](SceneObject&, float t) {
        // Written to the material itself, which is fine while the balloon is its one user. The
        // amount runs from 1 down to 0.1 and back in about 4.2 s. The captured shared pointer
        // keeps the material alive as long as the motion.
        dissolve->SetFloat("_DissolveAmount", 0.55f + 0.45f * std::cos(t * 1.5f));
      });

  // A column of marchers: one mesh and one material, so one instanced draw.
  auto cone = MeshPrimitives::Cone(0.5f, 1.2f, 16);
  auto marcher = Material::Create(ShaderKind::Lit, {0.75f, 0.3f, 0.65f, 1}, "Marcher");
  for (int i = 0; i < 24; ++i) {
    // Three rows of eight: i = 9 is column 1 of row 1, so x = -5.4 and z = 26.4.
    const float x = -7.5f + static_cast<float>(i % 8) * 2.1f;
    const float z = 24 + static_cast<float>(i / 8) * 2.4f;
    Shape(scene, "Marcher", cone, marcher, {x, 0.6f, z})
        ->AddComponent<DemoMotion>([x, z](SceneObject& o, float t) {
          // Each marcher walks 6 units towards the camera in 4 s and then jumps back to its start:
          // at 1 s and at 5 s it is 1.5 units along. Adding x to the hop's phase keeps neighbours
          // in a row from hopping in unison.
          o.transform.SetPosition({x, 0.6f + 0.25f * std::abs(std::sin(t * 6 + x)), z - std::fmod(t * 1.5f, 6.0f)});
        });
  }

  SceneObject* sparks = scene.CreateObject("Sparks");
  sparks->transform.SetPosition({0, 0.3f, 6});
  sparks->transform.SetEulerAngles({-90, 0, 0});  // forward points up
  auto* ps = sparks->AddComponent<engine::ParticleSystem>();
  ps->emissionRate = 60;
  ps->startLifetime = {0.8f, 1.4f};
  ps->startSpeed = {4, 7};
  ps->startSize = {0.25f, 0.5f};
  ps->coneAngle = 20;
  ps->gravity = {0, -6, 0};
  ps->startColor = {{1, 0.75f, 0.2f, 1}, {1, 0.35f, 0.05f, 1}};
  // Alpha falls to 0 while the size shrinks to 0.3, so a spark fades out instead of vanishing at
  // full brightness.
  ps->colorOverLife = {glm::vec4(1), glm::vec4(1, 1, 1, 0)};
  ps->sizeOverLife = {1, 0.3f};
  ps->material = Material::Create(ShaderKind::ParticleAdditive, glm::vec4(1), "Spark");
  ps->material->texture = engine::BuiltinTextures::SoftCircle();
}

// Takes corners measured from the parent's top left with y pointing down, which are canvas
// coordinates as long as the parent is the canvas. Both anchors and the pivot sit at the top left,
// so sizeDelta is the full size and y changes sign: the bar from (90, 60) to (990, 120) gets
// position (90, -60) and size (900, 60).
SceneObject* UiElement(engine::Scene& scene, const char* name, SceneObject* parent, glm::vec2 canvasMin,
                       glm::vec2 canvasMax) {
  SceneObject* o = scene.CreateObject(name, &parent->transform);
  auto& rect = engine::ui::RectTransform::Of(*o);
  rect.SetAnchors({0, 1}, {0, 1});
  rect.pivot = {0, 1};
  rect.anchoredPosition = {canvasMin.x, -canvasMin.y};
  rect.sizeDelta = canvasMax - canvasMin;
  return o;
}

void BuildUi(engine::Scene& scene) {
  SceneObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();

  // Spans the full reference width; its height of 380 leaves 30 units below the button, which ends
  // at 350.
  SceneObject* strip = UiElement(scene, "Strip", canvas, {0, 0}, {1080, 380});
  strip->AddComponent<engine::ui::Image>()->color = {0.07f, 0.08f, 0.13f, 0.82f};

  SceneObject* track = UiElement(scene, "BarTrack", canvas, DemoLayout::kBarMin, DemoLayout::kBarMax);
  track->AddComponent<engine::ui::Image>()->color = DemoLayout::kBarTrack;
  SceneObject* fillObject = scene.CreateObject("BarFill", &track->transform);
  engine::ui::RectTransform::Of(*fillObject).Stretch();
  auto* fill = fillObject->AddComponent<engine::ui::Image>();
  fill->color = DemoLayout::kBarFill;
  fill->fillMethod = engine::ui::FillMethod::Horizontal;
  // The fill covers the whole track and fillAmount sets how much of it shows, between 0.1 and 0.9.
  // At time 0 it is 0.5, which puts the edge at x = 90 + 450 = 540.
  fillObject->AddComponent<DemoMotion>([fill](SceneObject&, float t) { fill->fillAmount = DemoLayout::BarFill(t); });

  SceneObject* labelObject = UiElement(scene, "Label", canvas, DemoLayout::kLabelMin, DemoLayout::kLabelMax);
  auto* label = labelObject->AddComponent<engine::ui::Text>();
  // The tag's colour is DemoLayout::kLabelHighlight in hex; the two have to change together.
  label->text = "<color=#FFD64A>Крепость</color> стоит! Zażółć gęślą jaźń";
  label->fontSize = 52;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->color = glm::vec4(1);

  SceneObject* buttonObject = UiElement(scene, "OnClick_Count", canvas, DemoLayout::kButtonMin, DemoLayout::kButtonMax);
  buttonObject->AddComponent<engine::ui::Image>()->color = {0.2f, 0.45f, 0.85f, 1};
  auto* button = buttonObject->AddComponent<engine::ui::Button>();
  SceneObject* captionObject = scene.CreateObject("Caption", &buttonObject->transform);
  engine::ui::RectTransform::Of(*captionObject).Stretch();
  auto* caption = captionObject->AddComponent<engine::ui::Text>();
  caption->text = "Clicks: 0";
  caption->fontSize = 44;
  caption->alignment = engine::ui::TextAnchor::MiddleCenter;
  // The caption is stretched over the whole button, so it must not take the pointer itself; the
  // press has to reach the button's object.
  caption->raycastTarget = false;
  // The count lives in the handler, hence mutable. The caption is held by Ref and tested at each
  // click, so if it is gone the clicks are still counted and logged.
  button->onClick.Subscribe(button, [caption = engine::Ref<engine::ui::Text>(caption), clicks = 0]() mutable {
    ++clicks;
    if (caption) caption->text = "Clicks: " + std::to_string(clicks);
    engine::Log::Info("Demo: button clicked {} times", clicks);
  });
}

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
  BuildWorld(scene);
  BuildUi(scene);
}

}  // namespace app
