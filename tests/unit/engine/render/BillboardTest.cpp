/*
 * Checks the camera-facing quads built for particles and trails, and the order in which they are
 * drawn. The first test goes the whole way: components register with the render world, the
 * collector asks them for their billboards, and the draw list receives sorted vertices and
 * batches. The others drive the builder directly with a hand-made view, in the order Begin, Add
 * calls, Finish. Quads are stored as four consecutive vertices, which the index arithmetic relies
 * on.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/BillboardBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"

using namespace engine;
using rendertest::RenderTestScene;

namespace {

// A live component that hands the renderer a few particles, as a particle system does.
class Sparks : public Component, public BillboardSource {
 public:
  // Has to be set before the scene is collected, since CollectBillboards dereferences it.
  std::shared_ptr<Material> material;
  std::vector<Billboard> particles;

  void OnEnable() override { RenderWorld::Current()->Add(*this); }
  void OnDisable() override { RenderWorld::Current()->Remove(*this); }
  void CollectBillboards(BillboardBuilder& builder) const override { builder.AddParticles(*material, particles); }
};

// Averages the four corners to get the quad's centre, then measures it along the view direction.
// With the eye at z = -10 looking along +z, a quad centred at z = 20 has depth 30.
float QuadDepth(const SceneDrawList& l, std::uint32_t quad, glm::vec3 eye, glm::vec3 forward) {
  glm::vec3 centre(0);
  for (int k = 0; k < 4; ++k) centre += l.billboardVertices[quad * 4 + k].position;
  return glm::dot(centre * 0.25f - eye, forward);
}

}  // namespace

TEST(Billboards, AlphaQuadsSortBackToFrontAcrossSourcesThenAdditiveOnes) {
  RenderTestScene t;
  Camera* camera = t.AddCamera({0, 0, -10}, {0, 0, 0});
  auto smoke = Material::Create(ShaderKind::Particle, glm::vec4(1), "Smoke");
  auto fire = Material::Create(ShaderKind::ParticleAdditive, glm::vec4(1), "Fire");
  auto* a = t.Add("A")->AddComponent<Sparks>();
  a->material = smoke;
  // Depths from the camera are 15 and 30, and the particle of B lies between them at 22. The right
  // order is therefore A, B, A, which sorting inside one source alone could not give.
  a->particles = {{{0, 0, 5}}, {{0, 0, 20}}};
  auto* b = t.Add("B")->AddComponent<Sparks>();
  b->material = smoke;
  b->particles = {{{1, 0, 12}}};
  auto* c = t.Add("C")->AddComponent<Sparks>();
  c->material = fire;
  c->particles = {{{0, 0, 1}}, {{0, 0, 30}}};

  RenderCollector collector;
  SceneDrawList l;
  collector.Collect(t.engine.Service<RenderWorld>(), t.engine.Service<RenderSettings>(), camera, l);
  // Five particles with four vertices each. The smoke quads share a material and form one batch of
  // three, and the fire quads follow in a second one, although one of them is the farthest of all.
  ASSERT_EQ(l.billboardVertices.size(), 20u);
  ASSERT_EQ(l.billboards.size(), 2u);
  EXPECT_EQ(l.billboards[0].blend, BlendMode::Alpha);
  EXPECT_EQ(l.billboards[0].quadCount, 3u);
  EXPECT_EQ(l.billboards[1].blend, BlendMode::Additive);
  const glm::vec3 eye(0, 0, -10), forward(0, 0, 1);
  EXPECT_GT(QuadDepth(l, 0, eye, forward), QuadDepth(l, 1, eye, forward));
  EXPECT_GT(QuadDepth(l, 1, eye, forward), QuadDepth(l, 2, eye, forward));

  c->SetEnabled(false);
  // Collects into the same list again: the result replaces the earlier contents instead of adding
  // to them.
  collector.Collect(t.engine.Service<RenderWorld>(), t.engine.Service<RenderSettings>(), camera, l);
  EXPECT_EQ(l.billboards.size(), 1u) << "a disabled source draws nothing";
}

TEST(Billboards, ParticleQuadsFaceTheCameraWithTheirSizeAndTint) {
  ViewState view;
  view.position = {0, 5, -5};
  view.forward = glm::normalize(glm::vec3(0, -1, 1));
  view.right = {1, 0, 0};
  // The operand order matters: forward cross right gives (0, 0.71, 0.71), which points upwards;
  // swapped, it would point down and the basis would be mirrored.
  view.up = glm::cross(view.forward, view.right);
  auto material = Material::Create(ShaderKind::Particle, {1, 0.5f, 1, 1});
  BillboardBuilder builder;
  builder.Begin(view);
  const Billboard spark{{2, 0, 3}, {2, 4}, 0, {1, 1, 1, 0.5f}};
  builder.AddParticles(*material, std::span(&spark, 1));
  SceneDrawList out;
  builder.Finish(out);
  ASSERT_EQ(out.billboardVertices.size(), 4u);
  const auto& v = out.billboardVertices;
  // Corners run around the quad: 0 to 1 is the width, 0 to 3 the height, and 2 lies opposite 0,
  // hence its uv of (1, 1).
  const glm::vec3 across = v[1].position - v[0].position, down = v[3].position - v[0].position;
  EXPECT_NEAR(glm::length(across), 2, 1e-5f);
  EXPECT_NEAR(glm::length(down), 4, 1e-5f);
  EXPECT_NEAR(glm::dot(across, view.forward), 0, 1e-5f) << "the quad lies across the view";
  EXPECT_NEAR(glm::dot(down, view.forward), 0, 1e-5f);
  EXPECT_EQ(v[0].color, glm::vec4(1, 0.5f, 1, 0.5f)) << "particle colour times the material's tint";
  EXPECT_EQ(v[0].uv, glm::vec2(0, 0));
  EXPECT_EQ(v[2].uv, glm::vec2(1, 1));
}

TEST(Billboards, TrailsBecomeOneQuadPerSegmentSharingEdges) {
  ViewState view;
  view.position = {0, 10, 0};
  view.forward = {0, -1, 0};
  view.right = {1, 0, 0};
  view.up = {0, 0, 1};
  auto material = Material::Create(ShaderKind::Particle);
  // Three points make two segments and so eight vertices. The trail runs along z and is seen from
  // above, so its width shows up along x.
  const TrailPoint points[] = {{{0, 0, 0}, 1}, {{0, 0, 2}, 1}, {{0, 0, 4}, 0.5f}};
  BillboardBuilder builder;
  builder.Begin(view);
  builder.AddTrail(*material, points);
  builder.AddTrail(*material, std::span(points, 1));  // a single point draws nothing
  SceneDrawList out;
  builder.Finish(out);
  ASSERT_EQ(out.billboardVertices.size(), 8u);
  // Width of the trail at a given z, taken as the spread of x over the vertices there. With no
  // vertex at that z it returns -1, which cannot match an expected width.
  auto spanAt = [&](float z) {
    std::vector<float> xs;
    for (const BillboardVertex& v : out.billboardVertices)
      if (std::abs(v.position.z - z) < 1e-5f) xs.push_back(v.position.x);
    return xs.empty() ? -1.0f : *std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end());
  };
  EXPECT_NEAR(spanAt(0), 1, 1e-5f) << "each point keeps its own width";
  EXPECT_NEAR(spanAt(4), 0.5f, 1e-5f);
  // The edge the two segments share is the same pair of points.
  std::vector<glm::vec3> at2;
  for (const BillboardVertex& v : out.billboardVertices)
    if (std::abs(v.position.z - 2) < 1e-5f) at2.push_back(v.position);
  ASSERT_EQ(at2.size(), 4u);
  // Sorting by x puts the two left corners first and the two right ones last. They are compared
  // exactly, because even a tiny difference could open a crack between the segments.
  std::sort(at2.begin(), at2.end(), [](glm::vec3 a, glm::vec3 b) { return a.x < b.x; });
  EXPECT_EQ(at2[0], at2[1]);
  EXPECT_EQ(at2[2], at2[3]);
  EXPECT_NEAR(at2[2].x - at2[0].x, 1, 1e-5f) << "width 1 at the middle point";
}
