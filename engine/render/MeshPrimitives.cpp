/*
 * Builds each shape into a fresh Mesh by appending vertices and then index triples that refer to
 * them. The shape functions choose corner positions, normals and UVs, while AddTriangle alone
 * settles the winding from an outward direction, so corner order in the callers is free. Vertices
 * are duplicated wherever a normal or UV must differ at one position, as on cube edges, cap rims
 * and the seam where a round shape closes. No shape fills colours.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

std::uint32_t AddVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Keeps the mesh's winding rule (front face clockwise, cross product outwards) whatever order
// the corners come in.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
  // The positions are read back by index, so all three vertices must be added before the triangle.
  // With a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0); for an upward face
  // the dot product is -1, so b and c trade places.
  const glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must go round the edge, starting at the image's top left and then top right, because
// both triangles share the diagonal from p[0] to p[2].
void AddQuad(Mesh& m, const glm::vec3 (&p)[4], glm::vec3 normal) {
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::uint32_t i[4];
  for (int k = 0; k < 4; ++k) i[k] = AddVertex(m, p[k], normal, uv[k]);
  AddTriangle(m, i[0], i[1], i[2], normal);
  AddTriangle(m, i[0], i[2], i[3], normal);
}

std::shared_ptr<Mesh> Named(const char* name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  return mesh;
}

// A disc at height y: a fan from its centre over the rim.
void AddCap(Mesh& m, float radius, float y, int segments, glm::vec3 normal) {
  const std::uint32_t centre = AddVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
  // The rim's first point is repeated at the end, so the fan closes without wrapping an index. The
  // first pass only adds a vertex, as there is no earlier rim point to join it to.
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 p{radius * std::cos(a), y, radius * std::sin(a)};
    const std::uint32_t v = AddVertex(m, p, normal, {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
    if (s > 0) AddTriangle(m, centre, v - 1, v, normal);
  }
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Cube(glm::vec3 size) {
  auto mesh = Named("Cube");
  const glm::vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0);
      n[axis] = sign;
      // The two other axes follow cyclically: for axis 1 (y), u is 2 (z) and v is 0 (x). Both
      // signs use the same corner order, so one of each pair of opposite faces has its triangles
      // flipped by AddTriangle.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      glm::vec3 p[4];
      const float du[4] = {-1, 1, 1, -1}, dv[4] = {1, 1, -1, -1};
      for (int k = 0; k < 4; ++k) {
        p[k][axis] = sign * h[axis];
        p[k][u] = du[k] * h[u];
        p[k][v] = dv[k] * h[v];
      }
      AddQuad(*mesh, p, n);
    }
  return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::Plane(float width, float depth, int cells) {
  auto mesh = Named("Plane");
  // At least one cell, or the divisions below would be by zero.
  cells = std::max(cells, 1);
  const glm::vec3 up(0, 1, 0);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      const float fx = static_cast<float>(x) / static_cast<float>(cells);
      const float fz = static_cast<float>(z) / static_cast<float>(cells);
      // V runs against z, so the image's top edge lies along the +z side.
      AddVertex(*mesh, {(fx - 0.5f) * width, 0, (fz - 0.5f) * depth}, up, {fx, 1 - fz});
    }
  // Rows hold cells + 1 vertices: with 2 cells a row has 3, and at(1, 1) is 4, the middle of 9.
  const auto at = [cells](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      AddTriangle(*mesh, at(x, z), at(x + 1, z), at(x + 1, z + 1), up);
      AddTriangle(*mesh, at(x, z), at(x + 1, z + 1), at(x, z + 1), up);
    }
  return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int segments, int rings) {
  auto mesh = Named("Sphere");
  segments = std::max(segments, 3);
  // With a single ring both pole tests below would reject every triangle and leave the mesh empty.
  rings = std::max(rings, 2);
  for (int r = 0; r <= rings; ++r) {
    const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    // The last column repeats the first one's positions with u = 1 instead of 0, so the texture
    // does not run backwards across the closing strip.
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
      AddVertex(*mesh, n * radius, n,
                {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  const auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 out = mesh->normals[at(r, s)] + mesh->normals[at(r + 1, s + 1)];
      // At a pole a whole row shares one point, so one triangle of each cell there would have no
      // area and is left out. The defaults of 24 segments and 12 rings give 2 * 24 * 11 = 528
      // triangles.
      if (r > 0) AddTriangle(*mesh, at(r, s), at(r, s + 1), at(r + 1, s + 1), out);
      if (r < rings - 1) AddTriangle(*mesh, at(r, s), at(r + 1, s + 1), at(r + 1, s), out);
    }
  return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments) {
  auto mesh = Named("Cylinder");
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 n{std::cos(a), 0, std::sin(a)};
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    AddVertex(*mesh, n * radius + glm::vec3(0, -h, 0), n, {u, 1});
    AddVertex(*mesh, n * radius + glm::vec3(0, h, 0), n, {u, 0});
  }
  for (int s = 0; s < segments; ++s) {
    // Each step round the side adds a bottom and then a top vertex, so s = 2 uses 4 and 5 with its
    // neighbours 6 and 7.
    const auto b0 = static_cast<std::uint32_t>(2 * s), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    const glm::vec3 out = mesh->normals[b0] + mesh->normals[b1];
    AddTriangle(*mesh, b0, t0, t1, out);
    AddTriangle(*mesh, b0, t1, b1, out);
  }
  AddCap(*mesh, radius, h, segments, {0, 1, 0});
  AddCap(*mesh, radius, -h, segments, {0, -1, 0});
  return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::Cone(float radius, float height, int segments) {
  auto mesh = Named("Cone");
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  // A normal of (cos a, radius / height, sin a) is at right angles to the line from rim to tip.
  // The floor on height avoids a division by zero for a flat cone.
  const float slope = radius / std::max(height, 1e-6f);
  for (int s = 0; s < segments; ++s) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / static_cast<float>(segments);
    const float am = 0.5f * (a0 + a1);
    auto normalAt = [slope](float a) { return glm::normalize(glm::vec3(std::cos(a), slope, std::sin(a))); };
    const std::uint32_t p0 = AddVertex(*mesh, {radius * std::cos(a0), -h, radius * std::sin(a0)}, normalAt(a0), {0, 1});
    const std::uint32_t p1 = AddVertex(*mesh, {radius * std::cos(a1), -h, radius * std::sin(a1)}, normalAt(a1), {1, 1});
    // The tip gets one vertex per segment, because it has no single normal: each copy takes the
    // direction halfway across its own segment.
    const std::uint32_t tip = AddVertex(*mesh, {0, h, 0}, normalAt(am), {0.5f, 0});
    AddTriangle(*mesh, p0, tip, p1, normalAt(am));
  }
  AddCap(*mesh, radius, -h, segments, {0, -1, 0});
  return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::Quad(float width, float height) {
  auto mesh = Named("Quad");
  const float w = width * 0.5f, h = height * 0.5f;
  const glm::vec3 p[4] = {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
  AddQuad(*mesh, p, {0, 0, -1});
  return mesh;
}

}  // namespace engine
