/*
 * Checks the generated shapes, the mesh's own validation and the material properties on plain
 * data, without creating an engine. The shape test walks the index list in threes and compares
 * each triangle's cross product with the stored normals, and the mesh tests edit the arrays by
 * hand and ask for the verdict again. Copies of a mesh or a material must come out with an
 * identity of their own.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"

using namespace engine;

// Every primitive keeps the winding rule (front faces clockwise, so the cross product of a
// triangle's edges points outwards): a face whose normal points into the shape would be culled.
TEST(MeshPrimitives, TrianglesFaceOutwardsAndMatchTheirNormals) {
  const std::pair<const char*, std::shared_ptr<Mesh>> shapes[] = {
      {"cube", MeshPrimitives::Cube({2, 1, 3})},   {"sphere", MeshPrimitives::Sphere(1, 12, 6)},
      {"cylinder", MeshPrimitives::Cylinder(1, 2, 10)}, {"cone", MeshPrimitives::Cone(1, 2, 10)},
      {"plane", MeshPrimitives::Plane(4, 4, 3)},   {"quad", MeshPrimitives::Quad(2, 2)}};
  for (const auto& [name, mesh] : shapes) {
    ASSERT_TRUE(mesh->IsDrawable()) << name << ": " << mesh->Problem();
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
      const std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
      const glm::vec3 face = glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]);
      // A collapsed triangle has a cross product of about zero, so its direction is only rounding
      // noise.
      if (glm::length(face) < 1e-9f) continue;  // a sphere's pole
      const glm::vec3 centre = (mesh->positions[a] + mesh->positions[b] + mesh->positions[c]) / 3.0f;
      EXPECT_GT(glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[c]), 0) << name << " triangle " << i / 3;
      // A flat sheet has no inside, so only the closed shapes are checked. Seen from the origin
      // inside such a shape, a triangle's centre lies outwards, which makes the dot product
      // positive.
      if (std::string(name) != "plane" && std::string(name) != "quad") {
        EXPECT_GT(glm::dot(face, centre), 0) << name << " triangle " << i / 3 << " faces inwards";
      }
    }
  }
  EXPECT_EQ(MeshPrimitives::Quad()->normals[0], glm::vec3(0, 0, -1));
}

TEST(Mesh, ProblemsAreNamedAndFollowTheVersion) {
  Mesh mesh;
  EXPECT_EQ(mesh.Problem(), "no positions");
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
  mesh.indices = {0, 2, 1, 1};
  // The arrays are changed directly, so the change is announced before Problem() is asked again.
  mesh.MarkChanged();
  EXPECT_EQ(mesh.Problem(), "4 indices: not whole triangles");
  mesh.indices = {0, 2, 1};
  mesh.normals = {{0, 1, 0}};
  mesh.MarkChanged();
  EXPECT_EQ(mesh.Problem(), "1 normals for 4 positions");
  mesh.normals.clear();
  mesh.MarkChanged();
  EXPECT_TRUE(mesh.IsDrawable());
  mesh.RecalculateNormals();
  // Corners 0, 2, 1 give the edges (0, 0, 1) and (1, 0, 0), whose cross product is (0, 1, 0).
  EXPECT_NEAR(mesh.normals[0].y, 1, 1e-6f) << "clockwise from above faces up";
  EXPECT_EQ(mesh.normals[3], glm::vec3(0, 1, 0)) << "a vertex in no triangle gets up";
  EXPECT_EQ(mesh.BoundsMax(), glm::vec3(1, 0, 1));
}

TEST(Mesh, CopiesAreNewMeshes) {
  auto original = MeshPrimitives::Cube();
  Mesh copy = *original;
  EXPECT_NE(copy.Id(), original->Id()) << "a copy must not share the original's GPU buffers";
  const std::uint64_t before = copy.Version();
  copy.SetColor({1, 0, 0, 1});
  EXPECT_GT(copy.Version(), before);
  EXPECT_EQ(copy.colors.size(), copy.positions.size());
  // The original stays without colours, which shows that the copy has arrays of its own.
  EXPECT_TRUE(original->colors.empty());
}

TEST(Material, PropertiesByNameAndTheColorAlias) {
  Material m(ShaderKind::FadeToColor, {1, 1, 1, 1}, "Enemy");
  EXPECT_FALSE(m.HasFloat("_PassingtoColorA"));
  // A float that was not set yields the caller's fallback.
  EXPECT_EQ(m.GetFloat("_PassingtoColorA", 0.5f), 0.5f);
  m.SetFloat("_PassingtoColorA", 0.3f);
  EXPECT_EQ(m.GetFloat("_PassingtoColorA"), 0.3f);
  m.SetColor("_Color", {0, 1, 0, 1});
  EXPECT_EQ(m.color, glm::vec4(0, 1, 0, 1)) << "\"_Color\" is the tint field";
  Material copy = m;
  EXPECT_NE(copy.Id(), m.Id());
  EXPECT_EQ(copy.GetFloat("_PassingtoColorA"), 0.3f);
  EXPECT_FALSE(m.IsTransparent());
  EXPECT_TRUE(Material(ShaderKind::ParticleAdditive).IsTransparent());
}
