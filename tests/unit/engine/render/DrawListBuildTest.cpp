/*
 * Checks how the collector turns the live renderers, the camera and the light into a draw list,
 * and how the UI batcher merges quads. Instances lie in one shared array, and a batch names a
 * contiguous range of it, so the tests read placement, colour and parameters through firstInstance
 * and instanceCount. Opaque batches are grouped by key, while transparent ones must keep their
 * depth order. The fixture reuses one collector and one list, so a second build in a test also
 * exercises whatever the collector keeps between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <tuple>

#include "RenderTestScene.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/UiBatcher.h"

using namespace engine;
using rendertest::RenderTestScene;

namespace {

// The scene is declared first and so destroyed last, after the collector and the list whose
// batches hold raw mesh and material pointers. The camera belongs to the scene and is only
// borrowed here.
class DrawListBuild : public ::testing::Test {
 protected:
  DrawListBuild() { camera = t.AddCamera({0, 10, -20}, {0, 0, 0}); }

  MeshRenderer* AddRenderer(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                            glm::vec3 position, const char* name = "Thing") {
    SceneObject* o = t.Add(name);
    o->transform.SetPosition(position);
    return o->AddComponent<MeshRenderer>(mesh, material);
  }
  // Returns the fixture's own list, so a later call overwrites what an earlier reference or
  // pointer into it shows.
  const SceneDrawList& Build() {
    collector.Collect(t.engine.Service<RenderWorld>(), t.engine.Service<RenderSettings>(), camera, list);
    return list;
  }
  std::size_t TotalInstances(const std::vector<MeshBatch>& batches) const {
    std::size_t n = 0;
    for (const MeshBatch& b : batches) n += b.instanceCount;
    return n;
  }

  RenderTestScene t;
  Camera* camera;
  RenderCollector collector;
  SceneDrawList list;
  std::shared_ptr<Mesh> cube = MeshPrimitives::Cube();
  std::shared_ptr<Mesh> sphere = MeshPrimitives::Sphere();
  std::shared_ptr<Material> red = Material::Create(ShaderKind::Lit, {1, 0, 0, 1}, "Red");
  std::shared_ptr<Material> blue = Material::Create(ShaderKind::Lit, {0, 0, 1, 1}, "Blue");
};

}  // namespace

TEST_F(DrawListBuild, HundredCopiesOfOneMeshAreOneBatch) {
  // The remainder and the quotient of i by 10 give 100 different (x, z) places, which the set
  // below counts.
  for (int i = 0; i < 100; ++i) AddRenderer(cube, red, {static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
  const SceneDrawList& l = Build();
  ASSERT_EQ(l.opaque.size(), 1u);
  EXPECT_EQ(l.opaque[0].instanceCount, 100u);
  EXPECT_EQ(l.opaque[0].mesh, cube.get());
  EXPECT_EQ(l.opaque[0].material, red.get());
  EXPECT_EQ(l.instances.size(), 100u);
  EXPECT_EQ(l.stats.drawCalls, 1u);
  // Every copy keeps its own placement.
  std::set<std::pair<int, int>> places;
  // Column 3 of the model matrix is the translation, which is how these tests recognise an
  // instance.
  for (const MeshInstance& i : l.instances) places.insert({static_cast<int>(i.model[3].x), static_cast<int>(i.model[3].z)});
  EXPECT_EQ(places.size(), 100u);
}

TEST_F(DrawListBuild, InterleavedMeshesAndMaterialsGroupIntoContiguousBatches) {
  // The four mesh and material pairs repeat every four renderers, so neighbours never share a key.
  // Merging only adjacent renderers would give 40 batches; grouping gives 4 batches of 10.
  for (int i = 0; i < 40; ++i) AddRenderer(i % 2 ? cube : sphere, i % 4 < 2 ? red : blue, {0, 0, static_cast<float>(i)});
  const SceneDrawList& l = Build();
  ASSERT_EQ(l.opaque.size(), 4u);
  // Running total of the instances covered so far; a gap or an overlap between batches makes the
  // next firstInstance differ from it.
  std::uint32_t next = 0;
  std::set<std::pair<const Mesh*, const Material*>> seen;
  for (const MeshBatch& b : l.opaque) {
    EXPECT_EQ(b.firstInstance, next) << "batches cover the instances in order, without gaps";
    EXPECT_EQ(b.instanceCount, 10u);
    next += b.instanceCount;
    EXPECT_TRUE(seen.insert({b.mesh, b.material}).second) << "each mesh and material pair is one batch";
  }
}

TEST_F(DrawListBuild, ManyKeysBatchByShaderMaterialAndMeshAndKeepTheWalkOrderInside) {
  std::vector<std::shared_ptr<Material>> materials;
  for (int m = 0; m < 50; ++m) materials.push_back(Material::Create(m % 3 ? ShaderKind::Lit : ShaderKind::Unlit));
  std::set<std::tuple<const Material*, const Mesh*, bool>> kinds;
  for (int i = 0; i < 600; ++i) {
    // 7 and 50 have no common factor, so the step of 7 visits all 50 materials while neighbours
    // get different ones. The z coordinate is the creation index and later serves to check the
    // order.
    MeshRenderer* r = AddRenderer((i / 3) % 2 ? cube : sphere, materials[(i * 7) % 50], {0, 0, static_cast<float>(i)});
    r->castShadows = (i / 7) % 3 != 0;
    // The shader need not be in the key here, because the material already determines it.
    kinds.insert({r->GetMaterial().get(), r->mesh.get(), r->castShadows});
  }
  const SceneDrawList& l = Build();
  ASSERT_EQ(l.opaque.size(), kinds.size()) << "one batch for each shader, material, mesh and shadow flag";
  // The sort key of a batch, most significant part first. Comparing it with a strict less-than
  // proves both the order and that no key appears twice.
  auto order = [](const MeshBatch& b) {
    return std::tuple(b.material->shader, b.material->Id(), b.mesh->Id(), b.castShadows);
  };
  for (std::size_t k = 0; k < l.opaque.size(); ++k) {
    const MeshBatch& b = l.opaque[k];
    if (k > 0) {
      EXPECT_LT(order(l.opaque[k - 1]), order(b)) << "batch " << k;
    }
    // Creation order shows as rising z, so grouping must be stable: renderers with equal keys may
    // not swap places.
    for (std::uint32_t i = 1; i < b.instanceCount; ++i)
      EXPECT_LT(l.instances[b.firstInstance + i - 1].model[3].z, l.instances[b.firstInstance + i].model[3].z)
          << "inside batch " << k << " the renderers keep their order";
  }
}

// A collector that keeps last frame's layout puts the instances straight into their places;
// whatever the frame changed (a renderer more or less, a key gone or new, a material swapped,
// the walk's order), its list is the one a collector seeing the scene for the first time makes.
TEST_F(DrawListBuild, LaterFramesMatchAFreshCollectorWhateverChanged) {
  auto glass = Material::Create(ShaderKind::Unlit, {1, 1, 1, 0.5f}, "Glass");
  glass->transparent = true;
  std::vector<MeshRenderer*> r;
  for (int i = 0; i < 30; ++i)
    r.push_back(AddRenderer(i % 3 ? cube : sphere, i % 5 ? red : blue, {static_cast<float>(i), 0, static_cast<float>(i % 7)}));
  // Puts one renderer in the transparent list from the start, so that list is compared with real
  // content too.
  r[4]->SetMaterial(glass);
  // The steps build on each other and run in this order: r[9] is switched off in one and on again
  // in a later one. Renderer r[1] is destroyed near the end, so a step added after that must not
  // use its pointer.
  const std::vector<std::function<void()>> changes = {
      [] {},                                                 // the same frame again
      [&] { r[7]->GetTransform().SetPosition({0, 3, 0}); },  // a move only
      [&] { r[9]->SetEnabled(false); },                      // one fewer of a key
      [&] { r.push_back(AddRenderer(sphere, blue, {2, 2, 2})); },
      [&] { r[12]->SetMaterial(Material::Create(ShaderKind::Unlit, glm::vec4(1), "New")); },  // a key more
      [&] { r[9]->SetEnabled(true); },                      // back, and later in the walk
      [&] { r[0]->castShadows = false; },
      [&] { r[3]->SetMaterial(glass); },
      [&] { Destroy(&r[1]->GetSceneObject()); },
      [] {},
  };
  for (std::size_t frame = 0; frame < changes.size(); ++frame) {
    changes[frame]();
    t.Frame();
    const SceneDrawList& l = Build();
    // Made anew in each pass, so it has no earlier layout to lean on and serves as the reference
    // result.
    RenderCollector fresh;
    SceneDrawList expected;
    fresh.Collect(t.engine.Service<RenderWorld>(), t.engine.Service<RenderSettings>(), camera, expected);
    // Has to be an assertion that stops the test, since the loop below indexes both arrays by the
    // first one's size.
    ASSERT_EQ(l.instances.size(), expected.instances.size()) << "frame " << frame;
    for (std::size_t i = 0; i < l.instances.size(); ++i)
      EXPECT_EQ(std::memcmp(&l.instances[i], &expected.instances[i], sizeof(MeshInstance)), 0)
          << "frame " << frame << " instance " << i;
    // Passing both end iterators makes lists of different length unequal instead of reading past
    // the shorter one. Meshes and materials are compared by pointer, as both collectors see the
    // same scene.
    auto same = [](const std::vector<MeshBatch>& a, const std::vector<MeshBatch>& b) {
      return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const MeshBatch& x, const MeshBatch& y) {
        return x.mesh == y.mesh && x.material == y.material && x.firstInstance == y.firstInstance &&
               x.instanceCount == y.instanceCount && x.castShadows == y.castShadows;
      });
    };
    EXPECT_TRUE(same(l.opaque, expected.opaque)) << "frame " << frame;
    EXPECT_TRUE(same(l.transparent, expected.transparent)) << "frame " << frame;
    EXPECT_EQ(l.stats.renderers, expected.stats.renderers) << "frame " << frame;
    EXPECT_EQ(l.stats.shadowCasters, expected.stats.shadowCasters) << "frame " << frame;
  }
}

TEST_F(DrawListBuild, InactiveDisabledAndDestroyedRenderersAreSkipped) {
  MeshRenderer* a = AddRenderer(cube, red, {0, 0, 0});
  MeshRenderer* b = AddRenderer(cube, red, {1, 0, 0});
  MeshRenderer* c = AddRenderer(cube, red, {2, 0, 0});
  MeshRenderer* d = AddRenderer(cube, red, {3, 0, 0});
  SceneObject* parent = t.Add("Parent");
  MeshRenderer* child = AddRenderer(cube, red, {4, 0, 0});
  // The child stays active itself and must vanish only because its parent is inactive.
  child->GetTransform().SetParent(&parent->transform);
  a->GetSceneObject().SetActive(false);
  b->SetEnabled(false);
  Destroy(&c->GetSceneObject());
  parent->SetActive(false);
  t.Frame();
  // Five renderers, four of them out for different reasons: inactive object, disabled component,
  // destroyed object, inactive parent.
  EXPECT_EQ(TotalInstances(Build().opaque), 1u);
  EXPECT_EQ(list.instances[0].model[3].x, 3) << "only d is left";

  // Reactivation needs no frame step before the next build. The destroyed one stays gone, so four
  // come back and not five.
  a->GetSceneObject().SetActive(true);
  b->SetEnabled(true);
  parent->SetActive(true);
  EXPECT_EQ(TotalInstances(Build().opaque), 4u);
  (void)d;
}

TEST_F(DrawListBuild, PropertyBlocksStayWithTheirInstanceInsideOneBatch) {
  auto fading = Material::Create(ShaderKind::FadeToColor, {0.8f, 0.7f, 0.6f, 1}, "Enemy");
  fading->SetColor("_PassingColor", {0.1f, 0.1f, 0.1f, 1});
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 5; ++i) renderers.push_back(AddRenderer(cube, fading, {static_cast<float>(i), 0, 0}));
  // One block is reused for renderers 1 to 4 with the values 0.25, 0.5, 0.75 and 1; renderer 0
  // never gets one.
  MaterialPropertyBlock block;
  for (int i = 1; i < 5; ++i) {
    block.SetFloat("_PassingtoColorA", 0.25f * static_cast<float>(i));
    renderers[i]->SetPropertyBlock(block);  // copied: changing `block` later does not reach it
  }
  // The block still holds 1 from the last pass of the loop, so renderer 4 gets the green colour
  // and keeps its parameter.
  block.SetColor("_Color", {0, 1, 0, 1});
  renderers[4]->SetPropertyBlock(block);

  const SceneDrawList& l = Build();
  ASSERT_EQ(l.opaque.size(), 1u) << "different block values do not split the batch";
  // Looks instances up by their x position, so the checks do not depend on their order. The
  // pointers are good only until the next build.
  std::map<int, const MeshInstance*> byX;
  for (const MeshInstance& i : l.instances) byX[static_cast<int>(i.model[3].x)] = &i;
  ASSERT_EQ(byX.size(), 5u);
  EXPECT_FLOAT_EQ(byX[0]->params.x, 0) << "no block: the material's value (absent: 0)";
  EXPECT_FLOAT_EQ(byX[1]->params.x, 0.25f);
  EXPECT_FLOAT_EQ(byX[3]->params.x, 0.75f);
  EXPECT_FLOAT_EQ(byX[4]->params.x, 1);
  EXPECT_EQ(byX[2]->color, fading->color) << "the material's tint without a colour in the block";
  EXPECT_EQ(byX[4]->color, glm::vec4(0, 1, 0, 1)) << "a block's _Color overrides the tint";
  EXPECT_EQ(byX[0]->extraColor, glm::vec4(0.1f, 0.1f, 0.1f, 1)) << "the passing colour comes from the material";
}

TEST_F(DrawListBuild, DissolveAmountReadsTheMaterialAndDefaultsToWhole) {
  auto balloon = Material::Create(ShaderKind::Dissolve, glm::vec4(1), "Balloon");
  AddRenderer(sphere, balloon, {0, 0, 0});
  EXPECT_FLOAT_EQ(Build().instances[0].params.x, 1) << "whole until told otherwise";
  // Only a value in the material changes here, not the set of renderers, so the second build must
  // read it afresh even if it keeps its layout.
  balloon->SetFloat("_DissolveAmount", 0.4f);
  EXPECT_FLOAT_EQ(Build().instances[0].params.x, 0.4f) << "the shared material's value reaches the instance";
}

TEST_F(DrawListBuild, BrokenMeshIsSkippedAndReportedOnce) {
  auto broken = std::make_shared<Mesh>();
  broken->name = "Half";
  broken->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Three positions allow indices 0 to 2; the 5 in third place is what the log message reports as
  // index 5 at 2.
  broken->indices = {0, 1, 5};
  broken->MarkChanged();
  AddRenderer(broken, red, {0, 0, 0}, "Wreck");
  AddRenderer(cube, red, {1, 0, 0});
  AddRenderer(nullptr, red, {2, 0, 0});
  // Cleared after the scene is set up, so that the count below covers just the two builds.
  Log::Clear();
  Build();
  Build();
  EXPECT_EQ(TotalInstances(list.opaque), 1u);
  // The broken mesh and the missing one. The number is per build: adding up over both builds would
  // give 4.
  EXPECT_EQ(list.stats.skipped, 2u);
  EXPECT_EQ(Log::Count("mesh \"Half\" on \"Wreck\" is not drawn: index 5 at 2 is past the 3 positions"), 1u);
  broken->indices = {0, 1, 2};
  // MarkChanged has to follow the edit of the indices, as it is what tells the renderer side that
  // the mesh is worth another look.
  broken->MarkChanged();
  EXPECT_EQ(TotalInstances(Build().opaque), 2u) << "fixed and marked changed: drawn again";
}

TEST_F(DrawListBuild, TransparentMeshesComeBackToFront) {
  auto glass = Material::Create(ShaderKind::Unlit, {1, 1, 1, 0.5f}, "Glass");
  glass->transparent = true;
  auto smoke = Material::Create(ShaderKind::Unlit, {0.2f, 0.2f, 0.2f, 0.5f}, "Smoke");
  smoke->transparent = true;
  camera->GetTransform().SetPosition({0, 0, -10});
  // The quaternion takes w first, so this is the identity and the camera looks along +z. Depth is
  // then z + 10, and even the cube at z = -2 is in front, at depth 8.
  camera->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  for (float z : {5.0f, 30.0f, -2.0f, 12.0f}) AddRenderer(cube, glass, {0, 0, z});
  AddRenderer(cube, smoke, {0, 0, 8});
  AddRenderer(cube, red, {0, 0, 0});
  const SceneDrawList& l = Build();
  ASSERT_EQ(l.opaque.size(), 1u);
  // Neighbours in depth with one material share an instanced draw (instances draw in order);
  // the smoke between them splits the run.
  ASSERT_EQ(l.transparent.size(), 3u);
  EXPECT_EQ(l.transparent[1].material, smoke.get());
  std::vector<float> order;
  // Flattens the batches into the order in which single instances are drawn, since a batch may
  // hold several depths.
  for (const MeshBatch& b : l.transparent)
    for (std::uint32_t i = 0; i < b.instanceCount; ++i) order.push_back(l.instances[b.firstInstance + i].model[3].z);
  EXPECT_EQ(order, (std::vector<float>{30, 12, 8, 5, -2}));
}

TEST_F(DrawListBuild, WithoutACameraOnlyTheEnvironmentIsSet) {
  AddRenderer(cube, red, {0, 0, 0});
  t.engine.Service<RenderSettings>().ambientColor = {0.1f, 0.2f, 0.3f};
  // The null camera is passed directly because Build() would use the fixture's one.
  collector.Collect(t.engine.Service<RenderWorld>(), t.engine.Service<RenderSettings>(), nullptr, list);
  EXPECT_FALSE(list.view.valid);
  EXPECT_TRUE(list.opaque.empty());
  EXPECT_EQ(list.environment.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
}

TEST_F(DrawListBuild, ShadowProjectionCoversTheViewUpToTheShadowDistance) {
  SceneObject* sun = t.Add("Sun");
  sun->transform.SetEulerAngles({50, -30, 0});
  Light* light = sun->AddComponent<Light>();
  AddRenderer(cube, red, {0, 0, 0});
  // The depths tried below stay under 40. At a window corner, depth 39 is about 46.8 units from
  // the camera in a straight line and must still be covered, so the limit may not be taken as a
  // radius.
  t.engine.Service<RenderSettings>().shadowDistance = 40;
  const SceneDrawList& l = Build();
  ASSERT_TRUE(l.light.enabled && l.light.shadows);
  EXPECT_NEAR(glm::length(l.light.direction - light->Direction()), 0, 1e-5f);
  // Points the camera sees nearer than the shadow distance land inside the shadow map.
  for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(540, 960), glm::vec2(270, 480), glm::vec2(540, 0)})
    for (float d : {1.0f, 20.0f, 39.0f}) {
      const glm::vec3 world = camera->ScreenToWorldPoint({p, d});
      // Compared without dividing by w, which fits a projection that leaves w at 1, as an
      // orthographic one does.
      const glm::vec4 clip = l.light.shadowViewProjection * glm::vec4(world, 1);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(clip[axis], -1.0f) << "axis " << axis << " at " << p.x << "," << p.y << " d " << d;
        EXPECT_LE(clip[axis], 1.0f) << "axis " << axis << " at " << p.x << "," << p.y << " d " << d;
      }
    }
  // The flag is read again on the next build, so shadows can be switched while the light stays on.
  light->shadows = false;
  EXPECT_FALSE(Build().light.shadows);
}

TEST(UiBatcher, MergesRunsOfOneTextureAndBlendInOrder) {
  DrawList2D ui;
  // Adds a quad of which only the first corner is set, enough to find it again among the vertices.
  auto quad = [&](TextureId texture, BlendMode blend) {
    Quad2D q;
    q.texture = texture;
    q.blend = blend;
    q.corners[0] = {10, 20};
    ui.quads.push_back(q);
  };
  quad(0, BlendMode::Alpha);
  quad(0, BlendMode::Alpha);
  quad(3, BlendMode::Alpha);
  quad(3, BlendMode::Additive);
  quad(0, BlendMode::Alpha);
  SceneDrawList out;
  UiBatcher::Build(ui, out);
  // The batches hold 2, 1, 1 and 1 quads. Texture 3 appears twice in a row but with different
  // blending, which is enough to split it.
  ASSERT_EQ(out.ui.size(), 4u) << "the order is kept, so the last white quad is a new batch";
  EXPECT_EQ(out.ui[0].quadCount, 2u);
  EXPECT_EQ(out.ui[3].firstQuad, 4u);
  EXPECT_EQ(out.uiVertices.size(), 20u);
  // Vertex 4 is the first corner of the second quad, as a quad takes four vertices.
  EXPECT_EQ(out.uiVertices[4].position, glm::vec2(10, 20));
}
