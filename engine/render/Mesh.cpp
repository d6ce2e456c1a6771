/*
 * Keeps a mesh's vertex data together with bounds and a validity message derived from it. The
 * derived values are computed lazily: MarkChanged raises a version number, and the bounds getters
 * and Problem call Refresh, which recomputes only if the version moved since its last run. The
 * data fields can be written directly, so such edits need a MarkChanged afterwards.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <limits>

namespace engine {
namespace {

std::uint32_t NextMeshId() {
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

}  // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

// A copy is a new mesh: it must not share the original's GPU buffers.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      colors(other.colors),
      uvs(other.uvs),
      indices(other.indices),
      _id(NextMeshId()) {}

// The target keeps its _id and gets a new version instead, which marks its contents as changed.
// Self-assignment returns early, so it does not cause a needless refresh.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  positions = other.positions;
  normals = other.normals;
  colors = other.colors;
  uvs = other.uvs;
  indices = other.indices;
  MarkChanged();
  return *this;
}

// Without this call after a direct edit, the bounds and Problem go on describing the old data.
void Mesh::MarkChanged() { ++_version; }

void Mesh::SetColors(std::vector<glm::vec4> vertexColors) {
  colors = std::move(vertexColors);
  MarkChanged();
}

// Makes one colour per position, so it has to follow the filling of `positions`; on an empty mesh
// it leaves no colours.
void Mesh::SetColor(glm::vec4 color) { SetColors(std::vector<glm::vec4>(positions.size(), color)); }

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0));
  // Leftover indices that do not form a triangle are ignored: seven indices give two triangles.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Triangles with an index out of range are skipped here rather than read out of bounds;
    // Problem reports them.
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Unnormalised: larger triangles weigh more.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    // Vertices that no triangle uses, or whose triangle normals cancel out, get an upward normal
    // instead of a division by zero.
    n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
  }
  MarkChanged();
}

void Mesh::Refresh() const {
  if (_checkedVersion == _version) return;
  _checkedVersion = _version;
  _problem.clear();
  const std::size_t n = positions.size();
  auto sizeProblem = [&](std::size_t count, const char* what) {
    // A count of zero passes, as normals, colours and UVs are optional. Only the first problem
    // found is kept.
    if (count != 0 && count != n && _problem.empty())
      _problem = std::to_string(count) + " " + what + " for " + std::to_string(n) + " positions";
  };
  if (n == 0) _problem = "no positions";
  sizeProblem(normals.size(), "normals");
  sizeProblem(colors.size(), "colours");
  sizeProblem(uvs.size(), "UVs");
  if (_problem.empty() && (indices.empty() || indices.size() % 3 != 0))
    _problem = std::to_string(indices.size()) + " indices: not whole triangles";
  // The index scan runs only if the checks above passed, and stops at the first bad index.
  if (_problem.empty())
    for (std::size_t i = 0; i < indices.size(); ++i)
      if (indices[i] >= n) {
        _problem = "index " + std::to_string(indices[i]) + " at " + std::to_string(i) + " is past the " +
                   std::to_string(n) + " positions";
        break;
      }
  // Starts inside out, so the first position sets both corners of the box.
  _min = glm::vec3(std::numeric_limits<float>::max());
  _max = -_min;
  _radius = 0;
  for (const glm::vec3& p : positions) {
    _min = glm::min(_min, p);
    _max = glm::max(_max, p);
    // The radius is taken from the mesh's origin, not from the middle of its box: points at x = 9
    // and x = 11 give 11, not 1.
    _radius = std::max(_radius, glm::length(p));
  }
  // With no positions the inside-out start values would remain, so the box collapses to the
  // origin.
  if (n == 0) _min = _max = glm::vec3(0);
}

glm::vec3 Mesh::BoundsMin() const {
  Refresh();
  return _min;
}

glm::vec3 Mesh::BoundsMax() const {
  Refresh();
  return _max;
}

float Mesh::BoundingRadius() const {
  Refresh();
  return _radius;
}

const std::string& Mesh::Problem() const {
  Refresh();
  return _problem;
}

}  // namespace engine
