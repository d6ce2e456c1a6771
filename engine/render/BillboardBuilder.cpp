/*
 * Queues quads between Begin and Finish, then writes them out as runs that share a texture and a
 * blend mode. AddParticles and AddTrail build world-space corners from the view that Begin stored,
 * so Begin has to come first in each view. Both pass their quads to Push, which records the depth
 * and state that Finish sorts by. Finish appends to the draw list, leaving what is already there,
 * and empties the queue.
 */
#include "engine/render/BillboardBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/render/Material.h"

namespace engine {

void BillboardBuilder::Begin(const ViewState& view) {
  _view = view;
  _quads.clear();
}

void BillboardBuilder::Push(const Material& material, const BillboardVertex (&corners)[4]) {
  Pending quad;
  glm::vec3 centre(0);
  for (int k = 0; k < 4; ++k) {
    quad.corners[k] = corners[k];
    centre += corners[k].position;
  }
  // Depth is measured along the view direction from the quad's centre (a quarter of the corner
  // sum), not as straight-line distance; it is negative behind the camera.
  quad.depth = glm::dot(centre * 0.25f - _view.position, _view.forward);
  quad.texture = material.texture;
  quad.additive = material.shader == ShaderKind::ParticleAdditive;
  _quads.push_back(quad);
}

void BillboardBuilder::AddParticles(const Material& material, std::span<const Billboard> particles) {
  const glm::vec4 tint = material.color;
  for (const Billboard& p : particles) {
    const float c = std::cos(p.rotation), s = std::sin(p.rotation);
    // The view's axes turned by the rotation and cut to half the size: at a quarter turn, right
    // becomes the view's up and up becomes minus the view's right.
    const glm::vec3 right = (_view.right * c + _view.up * s) * (p.size.x * 0.5f);
    const glm::vec3 up = (_view.up * c - _view.right * s) * (p.size.y * 0.5f);
    const glm::vec4 color = p.color * tint;
    const BillboardVertex corners[4] = {{p.position - right + up, {0, 0}, color},
                                        {p.position + right + up, {1, 0}, color},
                                        {p.position + right - up, {1, 1}, color},
                                        {p.position - right - up, {0, 1}, color}};
    Push(material, corners);
  }
}

void BillboardBuilder::AddTrail(const Material& material, std::span<const TrailPoint> points) {
  // One point has no direction, and `last` below would be zero and divide by it.
  if (points.size() < 2) return;
  // Each point's sideways offset faces the camera and follows the average direction there,
  // so consecutive quads share their edges.
  auto side = [&](std::size_t i) {
    // The neighbours are clamped at both ends. With four points, point 1 uses 2 minus 0, while
    // point 0 uses 1 minus 0 and point 3 uses 3 minus 2.
    const glm::vec3 along = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
    const glm::vec3 toCamera = _view.position - points[i].position;
    glm::vec3 across = glm::cross(along, toCamera);
    const float length = glm::length(across);
    // The cross product vanishes when the trail runs straight at the camera or the neighbours
    // coincide; the view's right then stands in, so nothing is divided by zero.
    across = length > 1e-6f ? across / length : _view.right;
    return across * (points[i].width * 0.5f);
  };
  const float last = static_cast<float>(points.size() - 1);
  glm::vec3 sideA = side(0);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec3 sideB = side(i + 1);
    const TrailPoint& a = points[i];
    const TrailPoint& b = points[i + 1];
    // The texture runs once along the whole trail, by point index and not by length: five points
    // give 0, 0.25, 0.5, 0.75 and 1 however they are spaced.
    const float ua = static_cast<float>(i) / last, ub = static_cast<float>(i + 1) / last;
    const BillboardVertex corners[4] = {{a.position + sideA, {ua, 0}, a.color * material.color},
                                        {b.position + sideB, {ub, 0}, b.color * material.color},
                                        {b.position - sideB, {ub, 1}, b.color * material.color},
                                        {a.position - sideA, {ua, 1}, a.color * material.color}};
    Push(material, corners);
    sideA = sideB;
  }
}

void BillboardBuilder::Finish(SceneDrawList& out) {
  _order.resize(_quads.size());
  std::iota(_order.begin(), _order.end(), 0u);
  // Sorting indices avoids moving whole quads with their four vertices. Stability keeps quads of
  // equal depth in the order they were added, so they do not swap from frame to frame.
  std::stable_sort(_order.begin(), _order.end(), [this](std::uint32_t x, std::uint32_t y) {
    const Pending& a = _quads[x];
    const Pending& b = _quads[y];
    if (a.additive != b.additive) return !a.additive;  // alpha first: additive light goes on top
    if (!a.additive) return a.depth > b.depth;
    return a.texture < b.texture;
  });
  for (std::uint32_t index : _order) {
    const Pending& q = _quads[index];
    const BlendMode blend = q.additive ? BlendMode::Additive : BlendMode::Alpha;
    // A quad is four vertices, so with 8 vertices already in the list the next quad is number 2.
    // This holds only while the list contains whole quads.
    const auto quadIndex = static_cast<std::uint32_t>(out.billboardVertices.size() / 4);
    // Only neighbours in the sorted order can share a batch: alpha quads with textures A, B, A by
    // depth need three batches, since merging the two A quads would break the order.
    if (out.billboards.empty() || out.billboards.back().texture != q.texture || out.billboards.back().blend != blend)
      out.billboards.push_back({q.texture, blend, quadIndex, 0});
    ++out.billboards.back().quadCount;
    out.billboardVertices.insert(out.billboardVertices.end(), std::begin(q.corners), std::end(q.corners));
  }
  _quads.clear();
}

}  // namespace engine
