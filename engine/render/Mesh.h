#pragma once
// Mesh: triangles with per-vertex positions, normals, colours and UVs, shared between the
// renderers that draw it (a colour change on a shared mesh shows on all of them).
// Conventions: triangles are clockwise seen from their front (left-handed world), so
// cross(b - a, c - a) points out of the front face; UVs follow Sprite: (0, 0) is the image's
// top left. Missing normals, colours or UVs draw as up, white and (0, 0).
// After editing the arrays, call MarkChanged so that the GPU copy is refreshed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;

  // Never reused within a process; renderers batch by it.
  std::uint32_t Id() const { return _id; }
  std::uint64_t Version() const { return _version; }
  void MarkChanged();

  void SetColors(std::vector<glm::vec4> vertexColors);
  void SetColor(glm::vec4 color);  // every vertex
  // Area-weighted normals of the triangles around each vertex.
  void RecalculateNormals();

  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  // Local-space bounds (recomputed on demand after MarkChanged).
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;
  float BoundingRadius() const;  // about the local origin

  // What is wrong with the arrays ("7 indices: not whole triangles"), empty when drawable.
  // Cached per version, so it is cheap to ask every frame.
  const std::string& Problem() const;
  bool IsDrawable() const { return Problem().empty(); }

 private:
  void Refresh() const;

  std::uint32_t _id;
  std::uint64_t _version = 1;
  mutable std::uint64_t _checkedVersion = 0;
  mutable std::string _problem;
  mutable glm::vec3 _min{0}, _max{0};
  mutable float _radius = 0;
};

}  // namespace engine
