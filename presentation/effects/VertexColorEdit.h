#pragma once
// VertexColorEdit: paints every vertex of a renderer's mesh in one colour. The mesh is shared,
// so every object drawing it changes colour too.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace VellTemplate {

class VertexColorEdit : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> targetMeshRenderer;
  glm::vec4 targetColor{1, 1, 1, 1};

  void ChangeVertexColor();

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};

}  // namespace VellTemplate
