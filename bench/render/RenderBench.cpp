// One frame of the renderer's CPU half for a busy level: 300 enemies of 10 parts, 20 guards
// of 10 parts, 500 live particles and 60 UI elements. Measured: moving the animated parts
// (their world matrices are then recomputed by the walk), the scene walk and batching, the
// particles' quads, the UI's draw list and its batches. No GPU.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/UiBatcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// One figure of ten parts. The pointers don't own anything: they lead into the scene of the
// level's engine and are good only while it lives. Of the ten parts, limbs keeps the four that
// swing; the other six move with the root alone.
struct Unit {
  SceneObject* root;
  std::vector<Transform*> limbs;
};

class BusyLevel {
 public:
  BusyLevel() {
    Log::SetEcho(false);
    Input::Install(engine);
    Input::SetWindowSize({540, 960});
    engine.Scenes().Register(0, "Bench", [](Scene&) {});
    engine.Scenes().LoadSceneNow(0);
    Scene& scene = *engine.Scenes().ActiveScene();

    SceneObject* cam = scene.CreateObject("Camera");
    cam->transform.SetPosition({0, 30, -25});
    cam->transform.LookAt({0, 0, 20});
    camera = cam->AddComponent<Camera>();
    camera->isMain = true;
    scene.CreateObject("Sun")->AddComponent<Light>();

    // Meshes and materials are made once and shared: 320 units of 10 parts give 3,200 renderers
    // that use three meshes and three materials between them. Giving each unit its own would
    // change what the batching has to work with.
    auto body = MeshPrimitives::Cube({0.8f, 1, 0.5f});
    auto head = MeshPrimitives::Sphere(0.3f, 12, 8);
    auto limb = MeshPrimitives::Cylinder(0.12f, 0.8f, 8);
    auto enemySkin = Material::Create(ShaderKind::FadeToColor, {0.7f, 0.3f, 0.3f, 1}, "Enemy");
    auto enemyGear = Material::Create(ShaderKind::Lit, {0.3f, 0.3f, 0.3f, 1}, "Gear");
    auto guardSkin = Material::Create(ShaderKind::Lit, {0.3f, 0.4f, 0.8f, 1}, "Guard");
    // Twenty columns 2 apart and fifteen rows 3 apart: enemy 45 falls in column 5, row 2, so it
    // stands at x = -10, z = 16.
    for (int i = 0; i < 300; ++i)
      units.push_back(MakeUnit(scene, {static_cast<float>(i % 20) * 2 - 20, 0, static_cast<float>(i / 20) * 3 + 10},
                               body, head, limb, enemySkin, enemyGear, true));
    for (int i = 0; i < 20; ++i)
      units.push_back(MakeUnit(scene, {static_cast<float>(i) * 2 - 20, 0, 2}, body, head, limb, guardSkin, enemyGear, false));

    SceneObject* fx = scene.CreateObject("Sparks");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->playOnEnable = false;
    // A lifetime of 1e6 outlasts the run by far, and 500 is below the cap of 1,000, so the
    // particle load stays the same from first iteration to last.
    ps->startLifetime = {1e6f, 1e6f};
    ps->maxParticles = 1000;
    ps->Emit(500);

    BuildUi(scene);
  }

  Unit MakeUnit(Scene& scene, glm::vec3 at, const std::shared_ptr<Mesh>& body, const std::shared_ptr<Mesh>& head,
                const std::shared_ptr<Mesh>& limb, const std::shared_ptr<Material>& skin,
                const std::shared_ptr<Material>& gear, bool withBlock) {
    Unit u;
    u.root = scene.CreateObject("Unit");
    u.root->transform.SetPosition(at);
    // Returns the address of a transform that lives in the scene object, not in u, so the pointers
    // kept in limbs stay good when u is returned by value.
    auto part = [&](const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, glm::vec3 offset) {
      SceneObject* p = scene.CreateObject("Part", &u.root->transform);
      p->transform.SetLocalPosition(offset);
      auto* r = p->AddComponent<MeshRenderer>(mesh, material);
      // Compares pointers, so it picks the parts that share this very skin material: body, head
      // and two arms. With 300 enemies that makes 1,200 renderers with a block of their own, while
      // guards get none.
      if (withBlock && material == skin) {
        MaterialPropertyBlock block;
        block.SetFloat("_PassingtoColorA", 0.1f);
        r->SetPropertyBlock(block);
      }
      return &p->transform;
    };
    part(body, skin, {0, 1.2f, 0});
    part(head, skin, {0, 2, 0});
    // Fills limbs as arm, leg, arm, leg, one side after the other. Animate takes a limb's phase
    // from its index there, so the order decides the pose.
    for (float side : {-1.0f, 1.0f}) {
      u.limbs.push_back(part(limb, skin, {side * 0.5f, 1.2f, 0}));  // arms
      u.limbs.push_back(part(limb, gear, {side * 0.2f, 0.4f, 0}));  // legs
      part(limb, gear, {side * 0.5f, 0.7f, 0});                    // hands
    }
    part(body, gear, {0, 1.3f, -0.3f});  // pack
    part(head, gear, {0, 2.2f, 0});      // helmet
    return u;
  }

  // Lays out 60 elements in six columns and ten rows. Every third is a text, which gives 20 texts
  // and 40 images: element 8 is an image in column 2, row 1, at (-85, -550).
  void BuildUi(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    for (int i = 0; i < 60; ++i) {
      SceneObject* o = scene.CreateObject("Element", &canvas->transform);
      auto& rect = ui::RectTransform::Of(*o);
      rect.anchoredPosition = {static_cast<float>(i % 6) * 170 - 425, static_cast<float>(i / 6) * 150 - 700};
      rect.sizeDelta = {160, 60};
      if (i % 3 == 0) {
        auto* text = o->AddComponent<ui::Text>();
        text->text = "<color=#FFD54A>" + std::to_string(i * 37) + "</color> монет";
      } else {
        auto* image = o->AddComponent<ui::Image>();
        image->fillAmount = 0.6f;
      }
    }
  }

  // Moves each root by 0.01 along z, which shifts the world position of all ten parts, then swings
  // the limbs by up to 0.6 radians. The phase i + k sets neighbours apart: at t = 0, limb 1 of
  // unit 0 is turned by sin(1) * 0.6, about 0.5 radians.
  void Animate(float t) {
    for (std::size_t i = 0; i < units.size(); ++i) {
      Unit& u = units[i];
      const glm::vec3 p = u.root->transform.Position();
      u.root->transform.SetPosition({p.x, 0, p.z - 0.01f});
      for (std::size_t k = 0; k < u.limbs.size(); ++k)
        u.limbs[k]->SetLocalRotation(glm::angleAxis(std::sin(t * 6 + static_cast<float>(i + k)) * 0.6f, glm::vec3(1, 0, 0)));
    }
  }

  // Both halves write into the same list: Collect puts the scene there first, then UiBatcher adds
  // the interface. ui2d is kept between frames, so it is emptied before the UI writes its elements
  // again.
  void BuildFrame() {
    collector.Collect(engine.Service<RenderWorld>(), engine.Service<RenderSettings>(), camera, list);
    ui2d.Clear();
    engine.Service<ui::UiSystem>().BuildDrawList(ui2d);
    UiBatcher::Build(ui2d, list);
  }

  // Declared first, so it is built before the other members and destroyed after them; camera and
  // units point into its scene.
  Engine engine;
  Camera* camera = nullptr;
  std::vector<Unit> units;
  RenderCollector collector;
  SceneDrawList list;
  DrawList2D ui2d;
};

// The engine's own Frame is not called here, so game logic and physics stay out of the time.
void BM_DrawListBuildBusyLevel(benchmark::State& state) {
  BusyLevel level;
  level.BuildFrame();  // glyphs rasterised and layouts cached, as after the first frame
  float t = 0;
  for (auto _ : state) {
    // Time advances by a fixed 1/60 per iteration, not by the clock, so iteration n shows the same
    // pose on a slow machine as on a fast one.
    level.Animate(t += 1.0f / 60);
    level.BuildFrame();
    benchmark::DoNotOptimize(level.list.instances.data());
  }
  state.counters["renderers"] = level.list.stats.renderers;
  state.counters["meshBatches"] = static_cast<double>(level.list.opaque.size() + level.list.transparent.size());
  // A quad has four vertices, so 2,000 vertices count as 500 quads. The counters describe the last
  // frame built.
  state.counters["particleQuads"] = static_cast<double>(level.list.billboardVertices.size() / 4);
  state.counters["uiQuads"] = static_cast<double>(level.list.uiVertices.size() / 4);
}
BENCHMARK(BM_DrawListBuildBusyLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
