/*
 * Turns a box or a triangle list into local-space ground triangles and hands them to
 * NavigationWorld in world space. Both setters replace the same vertex and index arrays, and
 * neither tells the world, so new ground counts from the next build. CollectWorldTriangles reads
 * those arrays during a build and relies on the setters having kept only whole triangles with
 * valid indices. Start may trigger that build, which reads the sources registered through
 * OnEnable.
 */
#include "engine/navigation/NavMeshSource.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {
namespace {

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NavMeshSource::SetBox(glm::vec3 size) {
  _vertices.clear();
  _indices.clear();
  // The old ground is cleared by now, so a refused size leaves none. A height of 0 passes, as only
  // the top face is used.
  if (!IsFinite(size) || size.x <= 0 || size.z <= 0 || size.y < 0) {
    Log::Warning("NavMeshSource on \"{}\": box size ({}, {}, {}) needs a positive width and depth; no ground",
                 GetSceneObject().Name(), size.x, size.y, size.z);
    return;
  }
  const glm::vec3 h = size * 0.5f;
  // Size (4, 2, 6) gives corners at x = -2 and 2, z = -3 and 3, all at y = 1.
  _vertices = {{-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}};
  _indices = {0, 1, 2, 0, 2, 3};
}

void NavMeshSource::SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices) {
  const std::string& name = GetSceneObject().Name();
  if (indices.size() % 3 != 0)
    Log::Warning("NavMeshSource on \"{}\": {} indices do not make whole triangles; the last {} dropped", name,
                 indices.size(), indices.size() % 3);
  _vertices = std::move(vertices);
  _indices.clear();
  // Counted so that only the first bad triangle is logged, however many there are.
  int dropped = 0;
  // Seven indices give i = 0 and i = 3; the seventh is never read.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    bool usable = true;
    for (std::size_t k = i; k < i + 3; ++k) {
      const int index = indices[k];
      usable = usable && index >= 0 && static_cast<std::size_t>(index) < _vertices.size() &&
               IsFinite(_vertices[static_cast<std::size_t>(index)]);
    }
    if (usable) {
      _indices.insert(_indices.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                      indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    } else if (dropped++ == 0) {
      Log::Warning(
          "NavMeshSource on \"{}\": triangle {} uses a missing or non-finite vertex "
          "(indices {}, {}, {} of {} vertices); such triangles are dropped",
          name, i / 3, indices[i], indices[i + 1], indices[i + 2], _vertices.size());
    }
  }
}

void NavMeshSource::CollectWorldTriangles(std::vector<glm::vec3>& out) const {
  const Transform& t = GetTransform();
  for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
    glm::vec3 a = t.TransformPoint(_vertices[static_cast<std::size_t>(_indices[i])]);
    glm::vec3 b = t.TransformPoint(_vertices[static_cast<std::size_t>(_indices[i + 1])]);
    glm::vec3 c = t.TransformPoint(_vertices[static_cast<std::size_t>(_indices[i + 2])]);
    // Finite local vertices can still overflow under a huge scale, so the transformed corners are
    // checked again.
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) continue;
    // Ground is walked from above whichever way it was wound (or mirrored by a scale).
    if (glm::cross(b - a, c - a).y < 0) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
  }
}

void NavMeshSource::OnEnable() { Engine::Current().Service<NavigationWorld>().Register(*this); }

void NavMeshSource::OnDisable() { Engine::Current().Service<NavigationWorld>().Unregister(*this); }

void NavMeshSource::Start() { Engine::Current().Service<NavigationWorld>().BuildIfNeeded(); }

void NavMeshSource::Inspect(Inspector& inspector) const {
  inspector.Field("triangles", TriangleCount());
}

}  // namespace engine
