#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "art/models/LowPolyMesh.h"

using art::LowPolyMesh;
using arttest::ForEachTriangle;

namespace {

struct SolidCase {
  std::string name;
  std::function<void(LowPolyMesh&)> build;
};

}  // namespace

// Every face of a closed convex solid must face out: its winding and its normal agree, and both
// point away from the solid's centre (here the origin). Mirrored placement must not flip them.
TEST(LowPolyMesh, SolidsFaceOutwardsWithMatchingWinding) {
  const glm::vec4 c(0.5f, 0.6f, 0.7f, 1);
  const std::vector<SolidCase> cases = {
      {"box", [&](LowPolyMesh& m) { m.Box({}, {1, 2, 3}, c); }},
      {"frustum", [&](LowPolyMesh& m) { m.Frustum({}, {1, 1, 1}, {0.4f, 0.6f}, c); }},
      {"prism", [&](LowPolyMesh& m) { m.Prism({}, 0.5f, 1, 7, c); }},
      {"cone", [&](LowPolyMesh& m) { m.Prism({}, 0.5f, 1, 5, c, 0); }},
      {"ball", [&](LowPolyMesh& m) { m.Ball({}, {1, 0.5f, 0.7f}, c, 9, 5); }},
      {"rock", [&](LowPolyMesh& m) { m.Rock({}, glm::vec3(1), c, 4, 0.2f); }},
      {"bar", [&](LowPolyMesh& m) { m.Bar({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0.2f}, 0.2f, c); }},
      {"mirrored box", [&](LowPolyMesh& m) { m.Push({}, {10, 20, 30}, {-1, 1, 1}).Box({}, {1, 2, 3}, c).Pop(); }},
      {"mirrored prism", [&](LowPolyMesh& m) { m.Push({}, {}, {1, -2, 1}).Prism({}, 0.5f, 1, 6, c).Pop(); }},
  };
  for (const SolidCase& solid : cases) {
    LowPolyMesh builder(solid.name);
    solid.build(builder);
    const auto mesh = builder.Build();
    ASSERT_TRUE(mesh->IsDrawable()) << solid.name << ": " << mesh->Problem();
    ASSERT_GT(mesh->TriangleCount(), 3u) << solid.name;
    int bad = 0;
    ForEachTriangle(*mesh, [&](glm::vec3 a, glm::vec3 b, glm::vec3 d, glm::vec3 n, glm::vec4) {
      const glm::vec3 winding = glm::cross(b - a, d - a);
      const glm::vec3 centre = (a + b + d) / 3.0f;
      if (glm::dot(winding, n) <= 0 || glm::dot(n, centre) <= 0 || std::abs(glm::length(n) - 1) > 1e-4f) ++bad;
    });
    EXPECT_EQ(bad, 0) << solid.name << ": triangles facing inwards or with a normal at odds with their winding";
  }
}

// A concave outline must be cut into triangles that cover exactly its area, on both caps.
TEST(LowPolyMesh, ExtrudedConcaveOutlinesKeepTheirArea) {
  const std::vector<glm::vec2> shapes[] = {
      {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},                          // an L: area 5
      {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}},                          // the same, clockwise
      {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}},          // a U: area 10
  };
  const float areas[] = {5, 5, 10};
  for (int i = 0; i < 3; ++i) {
    LowPolyMesh builder("outline");
    builder.Extrude(shapes[i], 0.5f, glm::vec4(1));
    const auto mesh = builder.Build();
    float front = 0, back = 0;
    ForEachTriangle(*mesh, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n, glm::vec4) {
      const float area = 0.5f * glm::length(glm::cross(b - a, c - a));
      EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0) << "shape " << i;
      if (n.z > 0.99f) front += area;
      if (n.z < -0.99f) back += area;
    });
    EXPECT_NEAR(front, areas[i], 1e-3f) << "shape " << i;
    EXPECT_NEAR(back, areas[i], 1e-3f) << "shape " << i;
  }
}

TEST(LowPolyMesh, PushPlacesAndPopRestoresTheFrame) {
  LowPolyMesh builder("placed");
  builder.Push({5, 0, 0}, {0, 90, 0}).Box({}, {2, 0.2f, 0.2f}, glm::vec4(1)).Pop().Box({0, 3, 0}, glm::vec3(0.2f), glm::vec4(1));
  const auto mesh = builder.Build();
  // The turned bar lies along z at x = 5; the box after Pop sits at the origin's frame again.
  EXPECT_NEAR(mesh->BoundsMin().z, -1, 1e-4f);
  EXPECT_NEAR(mesh->BoundsMax().z, 1, 1e-4f);
  EXPECT_NEAR(mesh->BoundsMin().x, -0.1f, 1e-4f);
  EXPECT_NEAR(mesh->BoundsMax().x, 5.1f, 1e-4f);
  EXPECT_NEAR(mesh->BoundsMax().y, 3.1f, 1e-4f);
}
