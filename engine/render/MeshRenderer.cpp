#include "engine/render/MeshRenderer.h"

#include <atomic>

#include "engine/render/RenderWorld.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
    : mesh(std::move(m)), material(std::move(mat)) {}

MeshRenderer::~MeshRenderer() {
  if (_worldIndex != kNotInWorld)
    if (RenderWorld* world = RenderWorld::Current()) world->Remove(*this);
}

namespace {

std::uint64_t NextBlockStamp() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  _block = block;
  _blockStamp = NextBlockStamp();
}

void MeshRenderer::CopyPropertyBlock(const MeshRenderer& source) {
  if (&source == this) return;
  _block = source._block;
  _blockStamp = source._blockStamp;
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
