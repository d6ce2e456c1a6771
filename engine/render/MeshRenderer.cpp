/*
 * Lists a renderer in the current RenderWorld while it is enabled, and tracks changes to its look.
 * Material, property block and enabled changes all pass through NoteEdit, which decides whether
 * they move the shared counter that LookEdits returns.
 */
#include "engine/render/MeshRenderer.h"

#include <atomic>

#include "engine/render/RenderWorld.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
    : mesh(std::move(m)), _material(std::move(mat)) {}

MeshRenderer::~MeshRenderer() {
  if (_worldIndex != kNotInWorld)
    if (RenderWorld* world = RenderWorld::Current()) world->Remove(*this);
}

namespace {

std::uint64_t NextBlockStamp() {
  // The first stamp is 1, which leaves 0 to mean that no block was ever set.
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::atomic<std::uint64_t> g_lookEdits{0};

}  // namespace

std::uint64_t MeshRenderer::LookEdits() { return g_lookEdits.load(std::memory_order_relaxed); }

void MeshRenderer::NoteEdit() const {
  // A renderer without leaders never counts, nor does a change made while its only leader is being
  // copied.
  if (_followers > 0 && !_takingLook) g_lookEdits.fetch_add(1, std::memory_order_relaxed);
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
  _material = std::move(material);
  NoteEdit();
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  _block = block;
  _blockStamp = NextBlockStamp();
  NoteEdit();
}

void MeshRenderer::TakeLookOf(const MeshRenderer& leader) {
  if (&leader == this) return;
  // A renderer that two leaders share is each one's change to the other.
  _takingLook = _followers <= 1;
  if (_material != leader._material) {
    _material = leader._material;
    NoteEdit();
  }
  // This has to stay inside the _takingLook span, since OnEnabledChanged also reports an edit.
  if (Enabled() != leader.Enabled()) SetEnabled(leader.Enabled());
  if (_blockStamp != leader._blockStamp) {
    _block = leader._block;
    // Taking the stamp along with the values lets the next call skip copying the block until the
    // leader sets a new one.
    _blockStamp = leader._blockStamp;
    NoteEdit();
  }
  _takingLook = false;
}

void MeshRenderer::OnEnabledChanged() { NoteEdit(); }

void MeshRenderer::OnEnable() {
  if (RenderWorld* world = RenderWorld::Current()) world->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (RenderWorld* world = RenderWorld::Current()) world->Remove(*this);
}

void MeshRenderer::Inspect(Inspector& inspector) const {
  inspector.Field("enabled", Enabled());
  inspector.Field("mesh", mesh).Field("material", _material).Field("castShadows", castShadows);
}

}  // namespace engine
