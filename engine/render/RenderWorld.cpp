/*
 * Holds non-owning pointers to what can be drawn. Each listed renderer stores its own slot, so
 * joining and leaving take constant time but leaving changes the order; the other lists are
 * searched and keep their order. Joining twice or leaving when not listed does nothing.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Order matters here: the collector uses the first active light.
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}

}  // namespace

RenderWorld::RenderWorld(Engine&) {}

RenderWorld::~RenderWorld() {
  // Renderers that outlive the world must not keep a stale slot, or Add would take them as already
  // listed.
  for (MeshRenderer* r : _renderers) r->_worldIndex = MeshRenderer::kNotInWorld;
}

RenderWorld* RenderWorld::Current() { return Engine::Exists() ? &Engine::Current().Service<RenderWorld>() : nullptr; }

// Renderers come and go by the thousand (pooled enemies), so they keep their slot index and
// leave by a swap with the last one.
void RenderWorld::Add(MeshRenderer& renderer) {
  if (renderer._worldIndex != MeshRenderer::kNotInWorld) return;
  renderer._worldIndex = _renderers.size();
  _renderers.push_back(&renderer);
}

void RenderWorld::Remove(MeshRenderer& renderer) {
  const std::size_t i = renderer._worldIndex;
  if (i == MeshRenderer::kNotInWorld || i >= _renderers.size() || _renderers[i] != &renderer) return;
  _renderers[i] = _renderers.back();
  // When the renderer is itself the last, this rewrites its own index, so it must be marked as out
  // afterwards.
  _renderers[i]->_worldIndex = i;
  _renderers.pop_back();
  renderer._worldIndex = MeshRenderer::kNotInWorld;
}

void RenderWorld::Add(Camera& camera) { AddOnce(_cameras, camera); }
void RenderWorld::Remove(Camera& camera) { RemoveKeepingOrder(_cameras, camera); }
void RenderWorld::Add(Light& light) { AddOnce(_lights, light); }
void RenderWorld::Remove(Light& light) { RemoveKeepingOrder(_lights, light); }
void RenderWorld::Add(BillboardSource& source) { AddOnce(_sources, source); }
void RenderWorld::Remove(BillboardSource& source) { RemoveKeepingOrder(_sources, source); }

}  // namespace engine
