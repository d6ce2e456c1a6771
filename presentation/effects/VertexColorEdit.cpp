/*
 * Fills the colour array of the target renderer's mesh with one colour when ChangeVertexColor is
 * called, directly or by its name through Invoke.
 */
#include "presentation/effects/VertexColorEdit.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"

namespace VellTemplate {

void VertexColorEdit::ChangeVertexColor() {
  engine::Log::Info("Changing vertex colors");
  engine::MeshRenderer* renderer = targetMeshRenderer.Get();
  if (!renderer || !renderer->mesh) {
    engine::Log::Warning("VertexColorEdit on \"" + GetSceneObject().Name() + "\": no mesh to paint");
    return;
  }
  engine::Mesh& mesh = *renderer->mesh;
  // One entry per vertex: a mesh of 24 vertices gets 24 copies of targetColor in place of its
  // former colours.
  mesh.SetColors(std::vector<glm::vec4>(mesh.VertexCount(), targetColor));
}

void VertexColorEdit::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, targetMeshRenderer);
  inspector.Field("targetColor", fmt::format("{} {} {} {}", targetColor.r, targetColor.g, targetColor.b, targetColor.a));
}

bool VertexColorEdit::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  // A name that isn't matched here goes on to the base class, so the methods it answers stay
  // reachable.
  return engine::Methods(*this, method, args) GM_METHODS(ChangeVertexColor) || Component::Invoke(method, args);
}

}  // namespace VellTemplate
