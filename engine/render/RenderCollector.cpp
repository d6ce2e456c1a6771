#include "engine/render/RenderCollector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShadowFit.h"

namespace engine {
namespace {

// Opaque draw order: shader, then material, then mesh, so state changes are rare. Ids are
// folded into 24 bits; a clash only splits a batch, because batches compare the objects.
std::uint64_t BatchKey(const Material& material, const Mesh& mesh, bool castShadows) {
  return (static_cast<std::uint64_t>(material.shader) << 60) | (static_cast<std::uint64_t>(material.Id() & 0xFFFFFF) << 36) |
         (static_cast<std::uint64_t>(mesh.Id() & 0xFFFFFF) << 12) | (castShadows ? 1u : 0u);
}

void Resolve(const MeshRenderer& r, MeshInstance& out) {
  const Material& m = *r.material;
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

bool SameBatch(const MeshBatch& batch, const MeshRenderer& r) {
  return batch.mesh == r.mesh.get() && batch.material == r.material.get() && batch.castShadows == r.castShadows;
}

}  // namespace

void RenderCollector::Collect(const RenderWorld& world, const RenderSettings& settings, const Camera* camera,
                              SceneDrawList& out) {
  out.Clear();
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
  s.shadows = light->shadows && settings.shadowDistance > 0;
  s.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
  if (!s.shadows) return;
  const ShadowView view{out.view.position, out.view.forward,   out.view.right,        out.view.up,
                        camera.EffectiveFieldOfView(), camera.Aspect(), camera.nearClipPlane};
  s.shadowViewProjection = ShadowFit::Compute(view, settings.shadowDistance, s.direction, kShadowMapSize);
}

bool RenderCollector::Drawable(const MeshRenderer& r) {
  if (!r.mesh || !r.material) return false;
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
  for (const MeshRenderer* r : world.Renderers()) {
    if (!r->IsActiveAndEnabled() || !camera.Draws(r->GetSceneObject().Layer())) continue;
    if (!Drawable(*r)) {
      ++out.stats.skipped;
      continue;
    }
    const auto index = static_cast<std::uint32_t>(_instances.size());
    Resolve(*r, _instances.emplace_back());
    if (r->material->IsTransparent()) {
      const glm::vec3 centre(_instances.back().model[3]);
      _transparent.push_back({0, index, r, glm::dot(centre - out.view.position, out.view.forward)});
    } else {
      _opaque.push_back({BatchKey(*r->material, *r->mesh, r->castShadows), index, r, 0});
      if (r->castShadows) ++out.stats.shadowCasters;
    }
  }
  out.stats.renderers = static_cast<std::uint32_t>(_instances.size());
  std::sort(_opaque.begin(), _opaque.end(),
            [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.instance < b.instance; });
  std::sort(_transparent.begin(), _transparent.end(), [](const Entry& a, const Entry& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.instance < b.instance;
  });
  out.instances.reserve(_instances.size());
  Emit(_opaque, out.opaque, out);
  Emit(_transparent, out.transparent, out);
}

void RenderCollector::Emit(std::vector<Entry>& entries, std::vector<MeshBatch>& batches, SceneDrawList& out) const {
  for (const Entry& e : entries) {
    const MeshRenderer& r = *e.renderer;
    if (batches.empty() || !SameBatch(batches.back(), r))
      batches.push_back({r.mesh.get(), r.material.get(), static_cast<std::uint32_t>(out.instances.size()), 0,
                         r.castShadows});
    ++batches.back().instanceCount;
    out.instances.push_back(_instances[e.instance]);
  }
}

}  // namespace engine
