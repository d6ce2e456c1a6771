#pragma once
// A running engine with one loaded scene for building models into, and helpers that read a
// built model back: its renderers, its world-space extent, its triangles.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace arttest {

class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    _engine = std::make_unique<engine::Engine>();
    _engine->Scenes().Register(0, "Art", [](engine::Scene&) {});
    _engine->Scenes().LoadSceneNow(0);
  }
  void TearDown() override { _engine.reset(); }

  engine::Engine& Engine() { return *_engine; }
  engine::Scene& Scene() { return *_engine->Scenes().ActiveScene(); }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) _engine->Frame(dt);
  }

 private:
  std::unique_ptr<engine::Engine> _engine;
};

struct Extent {
  glm::vec3 lo{1e9f};
  glm::vec3 hi{-1e9f};
  float Height() const { return hi.y - lo.y; }
};

// The world-space extent of every enabled renderer's mesh under root.
inline Extent WorldExtent(const engine::SceneObject& root) {
  Extent e;
  for (const engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(false)) {
    if (!r->mesh || !r->Enabled()) continue;
    const glm::mat4& m = r->GetTransform().LocalToWorld();
    for (const glm::vec3& p : r->mesh->positions) {
      const glm::vec3 w(m * glm::vec4(p, 1));
      e.lo = glm::min(e.lo, w);
      e.hi = glm::max(e.hi, w);
    }
  }
  return e;
}

// Calls `visit(a, b, c, normalAtA, colorAtA)` for every triangle of the mesh.
inline void ForEachTriangle(const engine::Mesh& mesh,
                            const std::function<void(glm::vec3, glm::vec3, glm::vec3, glm::vec3, glm::vec4)>& visit) {
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    visit(mesh.positions[a], mesh.positions[b], mesh.positions[c], mesh.normals[a],
          mesh.colors.empty() ? glm::vec4(1) : mesh.colors[a]);
  }
}

}  // namespace arttest
