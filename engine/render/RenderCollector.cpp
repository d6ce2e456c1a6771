/*
 * Turns the world's renderers, its first active light and its billboard sources into one
 * SceneDrawList per call. Collect fills the view first, because the shadow fit, the transparent
 * depths and the billboards read it. The renderer walk resolves each instance either into the slot
 * that the previous call's layout predicts or into a side list, while _buckets counts how many
 * share a batch key. Opaque batches are then emitted before transparent ones, and the new layout
 * is kept, so a collector carries state from one call to the next.
 */
#include "engine/render/RenderCollector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Prefetch.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShadowFit.h"

namespace engine {
namespace {

// Opaque draw order: shader, then material, then mesh, so state changes are rare. Ids are
// folded into 24 bits; a clash only splits a batch, because batches compare the objects.
std::uint64_t BatchKey(const Material& material, const Mesh& mesh, bool castShadows) {
  // The shader takes the top 4 bits, the material bits 36 to 59, the mesh bits 12 to 35 and the
  // shadow flag bit 0. Shader 1, material 2 and mesh 3 with shadows give 0x1000002000003001. A
  // shader value above 15 would lose its high bits.
  return (static_cast<std::uint64_t>(material.shader) << 60) | (static_cast<std::uint64_t>(material.Id() & 0xFFFFFF) << 36) |
         (static_cast<std::uint64_t>(mesh.Id() & 0xFFFFFF) << 12) | (castShadows ? 1u : 0u);
}

// The property block wins over the material entry by entry, so a block that sets only the dissolve
// amount still leaves the edge colour to the material. params.x carries the amount of the two
// shaders handled below and stays 0 for others; params.y is the receive-shadows flag.
void Resolve(const MeshRenderer& r, MeshInstance& out) {
  const Material& m = *r.GetMaterial();
  const PropertySet& block = r.PropertyBlock().Values();
  const bool hasBlock = !block.Empty();
  out.model = r.GetTransform().LocalToWorld();
  out.color = m.color;
  if (hasBlock)
    if (auto c = block.FindColor(ShaderProperty::Color())) out.color = *c;
  out.extraColor = glm::vec4(0);
  out.params = glm::vec4(0, r.receiveShadows ? 1 : 0, 0, 0);
  auto value = [&](PropertyId id, float fallback) {
    if (hasBlock)
      if (auto v = block.FindFloat(id)) return *v;
    return m.FloatOr(id, fallback);
  };
  auto color = [&](PropertyId id, glm::vec4 fallback) {
    if (hasBlock)
      if (auto v = block.FindColor(id)) return *v;
    return m.ColorOr(id, fallback);
  };
  if (m.shader == ShaderKind::FadeToColor) {
    out.params.x = std::clamp(value(ShaderProperty::PassingtoColorA(), 0), 0.0f, 1.0f);
    out.extraColor = color(ShaderProperty::PassingColor(), glm::vec4(0, 0, 0, 1));
  } else if (m.shader == ShaderKind::Dissolve) {
    out.params.x = std::clamp(value(ShaderProperty::DissolveAmount(), 1), 0.0f, 1.0f);
    out.extraColor = color(ShaderProperty::DissolveEdgeColor(), glm::vec4(1, 0.55f, 0.1f, 1));
  }
}

// The renderers, their objects and their blocks lie scattered over the heap, and a walk over
// thousands of them waits on memory at each step. Asking for them a few steps ahead lets the
// waits overlap: first the renderer, then (once it has arrived) what it points at, then the
// pose its part is waiting for (the first read of a rig's part writes the whole rig's pose),
// and last what writing that pose reads.
constexpr std::size_t kFetchAhead = 16;

// This reads the renderer itself, so the renderer must have been asked for some steps earlier, or
// the read would cause the very wait it is meant to avoid.
void PrefetchWhatItReads(const MeshRenderer& r) {
  Prefetch(&r.GetSceneObject());
  const PropertySet& block = r.PropertyBlock().Values();
  if (!block.Floats().empty()) __builtin_prefetch(block.Floats().data());
  if (!block.Colors().empty()) __builtin_prefetch(block.Colors().data());
}

// A rig's parts follow one another in the walk and share one pending pose: each step asks for
// a pose once, when the walk meets it.
class PosePrefetch {
 public:
  void Ask(const MeshRenderer& r) {
    if (const Transform::PendingPose* pose = r.GetTransform().GetPendingPose(); pose != _asked) {
      _asked = pose;
      if (pose) Prefetch(pose);
    }
  }
  // Due and Prefetch are called on the pose object, so this runs two steps after Ask to give that
  // object time to arrive.
  void AskData(const MeshRenderer& r) {
    if (const Transform::PendingPose* pose = r.GetTransform().GetPendingPose(); pose != _askedData) {
      _askedData = pose;
      if (pose && pose->Due()) pose->Prefetch();
    }
  }

 private:
  const Transform::PendingPose* _asked = nullptr;
  const Transform::PendingPose* _askedData = nullptr;
};

template <class E>
bool SameBatch(const MeshBatch& batch, const E& e) {
  return batch.mesh == e.mesh && batch.material == e.material && batch.castShadows == e.castShadows;
}

}  // namespace

void RenderCollector::Collect(const RenderWorld& world, const RenderSettings& settings, const Camera* camera,
                              SceneDrawList& out) {
  out.Clear();
  // Set before the camera test, so the environment is filled even without a camera. The fog end is
  // held 0.001 past the start: with both at 40 it becomes 40.001, not an empty range.
  out.environment = {settings.ambientColor, settings.fog, settings.fogColor, settings.fogStartDistance,
                     std::max(settings.fogEndDistance, settings.fogStartDistance + 1e-3f)};
  if (!camera) return;
  CollectView(*camera, out);
  CollectLight(world, settings, *camera, out);
  CollectRenderers(world, *camera, out);
  _billboards.Begin(out.view);
  for (const BillboardSource* source : world.BillboardSources()) source->CollectBillboards(_billboards);
  _billboards.Finish(out);
  out.stats.drawCalls =
      static_cast<std::uint32_t>(out.opaque.size() + out.transparent.size() + out.billboards.size());
}

void RenderCollector::CollectView(const Camera& camera, SceneDrawList& out) const {
  const Transform& t = camera.GetTransform();
  ViewState& v = out.view;
  v.valid = true;
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix();
  v.viewProjection = v.projection * v.view;
  v.position = t.Position();
  const glm::quat rotation = t.Rotation();
  v.forward = rotation * glm::vec3(0, 0, 1);
  v.right = rotation * glm::vec3(1, 0, 0);
  v.up = rotation * glm::vec3(0, 1, 0);
  v.clearColor = camera.clearColor;
  v.pixelSize = camera.PixelSize();
}

void RenderCollector::CollectLight(const RenderWorld& world, const RenderSettings& settings, const Camera& camera,
                                   SceneDrawList& out) const {
  const Light* light = nullptr;
  // The first active light in the order they joined the world is the one used. With none,
  // out.light stays as Clear left it.
  for (const Light* l : world.Lights())
    if (l->IsActiveAndEnabled()) {
      light = l;
      break;
    }
  if (!light) return;
  LightState& s = out.light;
  s.enabled = true;
  s.direction = light->Direction();
  s.color = light->color * std::max(light->intensity, 0.0f);
  // A shadow distance of zero or less turns shadows off, and the projection is then not computed.
  s.shadows = light->shadows && settings.shadowDistance > 0;
  s.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
  if (!s.shadows) return;
  const ShadowView view{out.view.position, out.view.forward,   out.view.right,        out.view.up,
                        camera.EffectiveFieldOfView(), camera.Aspect(), camera.nearClipPlane};
  s.shadowViewProjection = ShadowFit::Compute(view, settings.shadowDistance, s.direction, kShadowMapSize);
}

// A missing mesh or material is passed over silently; a mesh that reports itself undrawable is
// logged. The report key joins mesh id and version, so the warning comes once per version instead
// of each frame, and again if a changed mesh is still undrawable.
bool RenderCollector::Drawable(const MeshRenderer& r) {
  if (!r.mesh || !r.GetMaterial()) return false;
  if (r.mesh->IsDrawable()) return true;
  const std::uint64_t report = (static_cast<std::uint64_t>(r.mesh->Id()) << 32) ^ r.mesh->Version();
  if (_reported.insert(report).second)
    Log::Warning("Renderer: mesh \"{}\" on \"{}\" is not drawn: {}", r.mesh->name, r.GetSceneObject().Name(), r.mesh->Problem());
  return false;
}

void RenderCollector::CollectRenderers(const RenderWorld& world, const Camera& camera, SceneDrawList& out) {
  _instances.clear();
  _opaque.clear();
  _transparent.clear();
  _buckets.Clear();
  _bucketLooks.clear();
  _mixedBucket = false;
  out.instances.resize(_layout.total);  // unset: the walk writes those it places
  const std::vector<MeshRenderer*>& renderers = world.Renderers();
  const std::size_t count = renderers.size();
  PosePrefetch poses;
  for (std::size_t i = 0; i < count; ++i) {
    // The four stages run 16, 8, 4 and 2 steps ahead of the walk, each relying on what the one
    // before it fetched. The bounds tests end each stage as the list runs out.
    if (i + kFetchAhead < count) Prefetch(renderers[i + kFetchAhead]);
    if (i + kFetchAhead / 2 < count) PrefetchWhatItReads(*renderers[i + kFetchAhead / 2]);
    if (i + kFetchAhead / 4 < count) poses.Ask(*renderers[i + kFetchAhead / 4]);
    if (i + kFetchAhead / 8 < count) poses.AskData(*renderers[i + kFetchAhead / 8]);
    const MeshRenderer* r = renderers[i];
    if (!r->IsActiveAndEnabled() || !camera.Draws(r->GetSceneObject().Layer())) continue;
    if (!Drawable(*r)) {
      ++out.stats.skipped;
      continue;
    }
    Add(*r, out);
  }
  out.stats.renderers = static_cast<std::uint32_t>(_opaque.size() + _transparent.size());
  _buckets.Arrange();
  // Farthest first. Equal depths fall back to the walk order, since std::sort is not stable and
  // the order could otherwise change between frames.
  std::sort(_transparent.begin(), _transparent.end(), [](const Transparent& a, const Transparent& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.instance < b.instance;
  });
  // EmitOpaque may swap out the whole instance list, so transparent instances can only be appended
  // after it. KeepLayout comes last because EmitOpaque still compares against the previous layout.
  EmitOpaque(out);
  Emit(_transparent, out.transparent, out);
  KeepLayout();
}

void RenderCollector::Add(const MeshRenderer& r, SceneDrawList& out) {
  const Material* material = r.GetMaterial().get();
  if (material->IsTransparent()) {
    const auto index = static_cast<std::uint32_t>(_instances.size());
    MeshInstance& instance = _instances.emplace_back();
    Resolve(r, instance);
    // Depth is the distance along the view direction from the camera to the model's origin, not
    // the straight-line distance.
    const glm::vec3 centre(instance.model[3]);
    _transparent.push_back(
        {glm::dot(centre - out.view.position, out.view.forward), index, r.mesh.get(), material, r.castShadows});
    return;
  }
  const std::uint64_t key = BatchKey(*material, *r.mesh, r.castShadows);
  const std::uint32_t bucket = _buckets.Add(key);
  const std::uint32_t nth = _buckets.CountIn(bucket) - 1;
  if (nth == 0) {
    // Looks are pushed on a bucket's first instance and read by bucket number, so this relies on
    // new buckets being numbered 0, 1, 2 in the order they are met.
    _bucketLooks.push_back({r.mesh.get(), material, r.castShadows});
  } else if (const BucketLook& look = _bucketLooks[bucket];
             look.mesh != r.mesh.get() || look.material != material || look.castShadows != r.castShadows) {
    _mixedBucket = true;
  }
  std::uint32_t where;
  MeshInstance* instance;
  // The guess holds only if this bucket number had the same key last time and enough room. If
  // bucket 2 began at 10 with 4 instances, its third goes to slot 12, while a fifth goes aside.
  if (bucket < _layout.keys.size() && _layout.keys[bucket] == key && nth < _layout.counts[bucket]) {
    where = _layout.first[bucket] + nth;
    instance = &out.instances[where];
  } else {
    where = kAside | static_cast<std::uint32_t>(_instances.size());
    instance = &_instances.emplace_back();
  }
  Resolve(r, *instance);
  _opaque.push_back({bucket, where, r.mesh.get(), material, r.castShadows});
  if (r.castShadows) ++out.stats.shadowCasters;
}

// In key order, and in the walk's order within a key.
void RenderCollector::SortOpaque() {
  _opaqueSorted.resize(_opaque.size());
  // Each entry takes its bucket's next slot, so no keys are compared here, and going through
  // _opaque in order is what keeps the walk's order.
  for (const Opaque& e : _opaque) _opaqueSorted[_buckets.Place(e.bucket)] = e;
}

// Every bucket met as before, as often: each instance stands where the walk put it, which is
// its place in key order.
bool RenderCollector::LaidOutAsBefore() const {
  // Testing the sizes first keeps the index below within the old layout. The same keys met in
  // another order also fail, because their bucket numbers differ.
  if (_buckets.Count() != _layout.keys.size()) return false;
  for (std::uint32_t b = 0; b < _buckets.Count(); ++b)
    if (_buckets.Key(b) != _layout.keys[b] || _buckets.CountIn(b) != _layout.counts[b]) return false;
  return true;
}

void RenderCollector::EmitOpaque(SceneDrawList& out) {
  const bool placed = LaidOutAsBefore();
  // A mixed bucket still has its instances in place, but its batches must be found by comparing
  // neighbours, so it skips only the gathering below.
  if (placed && !_mixedBucket) {  // one batch a bucket, in key order
    for (const std::uint32_t b : _buckets.InKeyOrder()) {
      const BucketLook& look = _bucketLooks[b];
      out.opaque.push_back({look.mesh, look.material, _buckets.First(b), _buckets.CountIn(b), look.castShadows});
    }
    return;
  }
  SortOpaque();
  if (!placed) {
    _gathered.clear();
    // The reserve includes the transparent instances because this buffer becomes out.instances, to
    // which Emit appends them.
    _gathered.reserve(_opaqueSorted.size() + _transparent.size());
    for (const Opaque& e : _opaqueSorted)
      _gathered.push_back(e.instance & kAside ? _instances[e.instance & ~kAside] : out.instances[e.instance]);
    std::swap(_gathered, out.instances);
  }
  std::uint32_t at = 0;
  for (const Opaque& e : _opaqueSorted) {
    // A batch opens with a count of 0 and grows by one per entry. Looks A, A, B, A within one
    // bucket give three batches.
    if (out.opaque.empty() || !SameBatch(out.opaque.back(), e)) out.opaque.push_back({e.mesh, e.material, at, 0, e.castShadows});
    ++out.opaque.back().instanceCount;
    ++at;
  }
}

void RenderCollector::Emit(const std::vector<Transparent>& entries, std::vector<MeshBatch>& batches,
                           SceneDrawList& out) const {
  // Only neighbours in depth order may share a batch; merging across others would break
  // back-to-front drawing. With 10 opaque instances in the list, the first transparent batch
  // starts at 10.
  for (const Transparent& e : entries) {
    if (batches.empty() || !SameBatch(batches.back(), e))
      batches.push_back({e.mesh, e.material, static_cast<std::uint32_t>(out.instances.size()), 0, e.castShadows});
    ++batches.back().instanceCount;
    out.instances.push_back(_instances[e.instance]);
  }
}

void RenderCollector::KeepLayout() {
  const std::size_t buckets = _buckets.Count();
  _layout.keys.resize(buckets);
  _layout.first.resize(buckets);
  _layout.counts.resize(buckets);
  for (std::uint32_t b = 0; b < buckets; ++b) {
    _layout.keys[b] = _buckets.Key(b);
    _layout.first[b] = _buckets.First(b);
    _layout.counts[b] = _buckets.CountIn(b);
  }
  // Transparent instances are left out, as they are appended afresh on each call.
  _layout.total = static_cast<std::uint32_t>(_opaque.size());
}

}  // namespace engine
