#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
    : mesh(std::move(m)), material(std::move(mat)) {}

MeshRenderer::~MeshRenderer() {
  if (_worldIndex != kNotInWorld)
    if (RenderWorld* world = RenderWorld::Current()) world->Remove(*this);
}

void MeshRenderer::OnEnable() {
  if (RenderWorld* world = RenderWorld::Current()) world->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (RenderWorld* world = RenderWorld::Current()) world->Remove(*this);
}

void MeshRenderer::Inspect(Inspector& inspector) const {
  inspector.Field("enabled", Enabled());
  GM_INSPECT(inspector, mesh, material, castShadows);
}

}  // namespace engine
