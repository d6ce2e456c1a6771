/*
 * Records where a moving object has been and hands that path on as a ribbon. Awake registers with
 * the particle simulator, and Simulate ages, expires and adds points; CollectBillboards then turns
 * each point's age into a width and colour for the builder. Enabling and disabling join and leave
 * the render world, while the simulator registration lasts until OnDestroy.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BillboardBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSimulator.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

const Material& DefaultTrailMaterial() {
  static const Material material(ShaderKind::Particle, glm::vec4(1), "Default-Trail");
  return material;
}

}  // namespace

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::Awake() {
  _simulator = &Engine::Current().Service<ParticleSimulator>();
  _simulator->Add(*this);
}

void TrailRenderer::OnEnable() {
  Clear();  // a pooled or re-enabled object must not draw a line from where it was
  if (RenderWorld* world = RenderWorld::Current()) {
    world->Add(static_cast<BillboardSource&>(*this));
    // Set only after a real Add, so OnDisable does not remove a source that found no world when it
    // was enabled.
    _inRenderWorld = true;
  }
}

void TrailRenderer::OnDisable() {
  if (!_inRenderWorld) return;
  if (RenderWorld* world = RenderWorld::Current()) world->Remove(static_cast<BillboardSource&>(*this));
  _inRenderWorld = false;
}

void TrailRenderer::OnDestroy() {
  if (_simulator) _simulator->Remove(*this);
  _simulator = nullptr;
}

void TrailRenderer::Simulate(float dt) {
  // The negated test also turns away NaN, which would otherwise spoil every age for good.
  if (!(dt > 0)) return;
  for (Point& p : _points) p.age += dt;
  // Points are oldest first, so the expired ones are a prefix.
  auto firstAlive = std::find_if(_points.begin(), _points.end(), [this](const Point& p) { return p.age < time; });
  _points.erase(_points.begin(), firstAlive);
  if (!emitting) return;
  const glm::vec3 here = GetTransform().Position();
  // Runs after the ageing, so a new point starts at exactly 0. An empty trail takes a point at
  // once, whatever the distance.
  if (_points.empty() || glm::distance(here, _points.back().position) >= minVertexDistance)
    _points.push_back({here, 0});
}

float TrailRenderer::AgeFraction(float age) const {
  // A zero, negative or NaN lifetime counts as fully aged, which also avoids the division by zero.
  if (!(time > 0)) return 1;
  return std::clamp(age / time, 0.0f, 1.0f);
}

float TrailRenderer::WidthAt(float age) const {
  const float t = AgeFraction(age);
  // With widths 1 to 0 and a time of 5, age 2 gives t = 0.4 and width 0.6.
  return startWidth + (endWidth - startWidth) * t;
}

glm::vec4 TrailRenderer::ColorAt(float age) const { return glm::mix(startColor, endColor, AgeFraction(age)); }

void TrailRenderer::CollectBillboards(BillboardBuilder& builder) const {
  if (_points.empty()) return;
  // The buffer is a member so that its capacity is reused from one call to the next.
  _scratch.clear();
  for (const Point& p : _points) _scratch.push_back({p.position, WidthAt(p.age), ColorAt(p.age)});
  // The ribbon reaches the object itself, not only the newest point left behind.
  const glm::vec3 here = GetTransform().Position();
  // The small threshold keeps out a last segment of almost no length, which would have no usable
  // direction.
  if (emitting && glm::distance(here, _points.back().position) > 1e-4f)
    _scratch.push_back({here, WidthAt(0), ColorAt(0)});
  builder.AddTrail(material ? *material : DefaultTrailMaterial(), _scratch);
}

void TrailRenderer::Inspect(Inspector& inspector) const {
  GM_INSPECT(inspector, emitting).Field("pointCount", _points);
}

}  // namespace engine
