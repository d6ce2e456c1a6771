/*
 * Builds flat-shaded meshes out of simple solids and polygons. Each shape computes its corners in
 * the current frame, the top of a stack of transforms, and passes them face by face through
 * EmitFace or EmitPolygon into the vertex and index arrays. Every face gets vertices of its own
 * with one normal, so edges stay hard. Shapes need not list corners in a fixed winding: the normal
 * is turned outwards first and the triangles are then wound to match it. Build copies the result
 * into an engine mesh.
 */
#include "art/models/LowPolyMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "art/Rng.h"
#include "engine/core/Transform.h"

namespace art {
namespace {

// Newell's normal: robust for any planar (or nearly planar) loop, not normalised.
glm::vec3 LoopNormal(std::span<const glm::vec3> loop) {
  // The length of the result is twice the loop's area, which lets callers spot a degenerate face.
  // The unit square (0,0), (1,0), (1,1), (0,1) in the xy plane gives (0, 0, 2): counter-clockwise
  // loops point at the viewer.
  glm::vec3 n(0);
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const glm::vec3& a = loop[i];
    const glm::vec3& b = loop[(i + 1) % loop.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// The mean of the corners, not of the area. The max keeps an empty loop from dividing by zero; it
// gives the origin.
glm::vec3 Centroid(std::span<const glm::vec3> loop) {
  glm::vec3 c(0);
  for (const glm::vec3& p : loop) c += p;
  return c / static_cast<float>(std::max<std::size_t>(loop.size(), 1));
}

// Twice the signed area of the triangle, positive when a, b, c run counter-clockwise.
float Cross2(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a corner that only
// touches a candidate ear still blocks it.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Ear clipping of a simple polygon given counter-clockwise; triangles as index triples.
std::vector<std::uint32_t> Triangulate(std::span<const glm::vec2> poly) {
  // A simple outline of n corners gives n - 2 triangles: with six corners the loop clips three
  // ears and the fan at the end adds the fourth. The triples index the original polygon, since
  // left holds original indices and only shrinks.
  std::vector<std::uint32_t> out;
  std::vector<std::uint32_t> left(poly.size());
  for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = i;
  std::size_t guard = 0;
  while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      // Adding the size before taking 1 away keeps the unsigned index from wrapping at i = 0.
      const std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      const glm::vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      if (Cross2(a, b, c) <= 1e-9f) continue;  // reflex or flat: not an ear
      bool empty = true;
      for (std::uint32_t k : left)
        if (k != ia && k != ib && k != ic && InTriangle(poly[k], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      // After a clip the neighbours of the removed corner have changed, so the scan stops and
      // starts again.
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: the rest is fanned below
  }
  for (std::size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
  return out;
}

}  // namespace

// The stack starts with an identity frame, and Pop never removes it, so _frames.back() is valid at
// any time.
LowPolyMesh::LowPolyMesh(std::string name) : _name(std::move(name)) { _frames.emplace_back(1.0f); }

// Scales first, then turns, then moves, all inside the frame already on the stack. Push({1, 0, 0},
// {}, {2, 2, 2}) takes the local point (1, 0, 0) to (3, 0, 0) of the parent frame.
LowPolyMesh& LowPolyMesh::Push(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1), position) * glm::mat4_cast(engine::EulerToQuat(eulerDegrees));
  _frames.push_back(_frames.back() * glm::scale(m, scale));
  return *this;
}

LowPolyMesh& LowPolyMesh::Pop() {
  if (_frames.size() > 1) _frames.pop_back();
  return *this;
}

LowPolyMesh& LowPolyMesh::SetJitter(float share) {
  _jitter = share;
  return *this;
}

// Varies the brightness of a face by its number and the length of the mesh name. A hash from 0 to
// 1 is spread to -1 to 1, so a jitter of 0.1 multiplies the colour by 0.9 to 1.1, with each
// channel capped at 1 and alpha kept. The counter moves even with jitter off, so adding a face
// early in a shape shifts the tints of those after it.
glm::vec4 LowPolyMesh::Jittered(glm::vec4 color) {
  ++_faceCount;
  if (_jitter <= 0) return color;
  const float k = 1 + _jitter * (Rng::Hash(static_cast<int>(_faceCount), static_cast<int>(_name.size()), 7) * 2 - 1);
  return {std::min(color.r * k, 1.0f), std::min(color.g * k, 1.0f), std::min(color.b * k, 1.0f), color.a};
}

// With a matching 2D outline in flat the polygon may be concave and is ear-clipped; without one it
// is fanned from its first corner, which is right only for convex loops.
void LowPolyMesh::EmitPolygon(std::span<const glm::vec3> loop, std::span<const glm::vec2> flat, glm::vec4 color,
                              glm::vec3 normal) {
  std::vector<std::uint32_t> tris;
  if (flat.size() == loop.size() && loop.size() > 3) {
    tris = Triangulate(flat);
  } else {
    for (std::uint32_t i = 1; i + 1 < loop.size(); ++i) tris.insert(tris.end(), {0u, i, i + 1});
  }
  const auto base = static_cast<std::uint32_t>(_positions.size());
  for (const glm::vec3& p : loop) {
    _positions.push_back(p);
    _normals.push_back(normal);
    _colors.push_back(color);
  }
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    std::uint32_t a = tris[t], b = tris[t + 1], c = tris[t + 2];
    const glm::vec3 n = glm::cross(loop[b] - loop[a], loop[c] - loop[a]);
    // Slivers are skipped, as their direction is too uncertain for the winding test that follows.
    if (glm::dot(n, n) < 1e-14f) continue;
    // Winds each triangle to agree with the given normal. This is what lets Extrude use one
    // triangulation for both caps.
    if (glm::dot(n, normal) < 0) std::swap(b, c);
    _indices.insert(_indices.end(), {base + a, base + b, base + c});
  }
}

// The sign of front alone matters, so it may have any length and be only roughly right. Degenerate
// faces leave before Jittered is called and do not use up a face number.
void LowPolyMesh::EmitFace(std::span<const glm::vec3> worldLoop, glm::vec4 color, glm::vec3 front) {
  if (worldLoop.size() < 3) return;
  glm::vec3 n = LoopNormal(worldLoop);
  const float length = glm::length(n);
  if (length < 1e-9f) return;
  n /= length;
  if (glm::dot(n, front) < 0) n = -n;
  EmitPolygon(worldLoop, {}, Jittered(color), n);
}

// Takes outwards as the direction from a point inside the solid to the middle of the face, which
// holds for convex solids. Both are compared after the transform, so a mirroring frame does not
// turn the solid inside out.
void LowPolyMesh::SolidFace(std::span<const glm::vec3> loop, glm::vec4 color, glm::vec3 inside) {
  std::vector<glm::vec3> world(loop.size());
  for (std::size_t i = 0; i < loop.size(); ++i) world[i] = Apply(loop[i]);
  EmitFace(world, color, Centroid(world) - Apply(inside));
}

LowPolyMesh& LowPolyMesh::Box(glm::vec3 center, glm::vec3 size, glm::vec4 color) {
  return Frustum(center, size, glm::vec2(1), color);
}

// Corners 0 to 3 go round the bottom and 4 to 7 lie above them in the same order, which the face
// table relies on. topScale.y and topShift.y act on z. With topScale 0 it becomes a pyramid: the
// top has no area and is dropped, and each side loses its flat triangle.
LowPolyMesh& LowPolyMesh::Frustum(glm::vec3 c, glm::vec3 size, glm::vec2 topScale, glm::vec4 color, glm::vec2 topShift) {
  const glm::vec3 h = size * 0.5f;
  glm::vec3 p[8];
  for (int i = 0; i < 4; ++i) {
    const float sx = (i == 1 || i == 2) ? 1.0f : -1.0f;
    const float sz = (i >= 2) ? 1.0f : -1.0f;
    p[i] = c + glm::vec3(sx * h.x, -h.y, sz * h.z);
    p[i + 4] = c + glm::vec3(sx * h.x * topScale.x + topShift.x, h.y, sz * h.z * topScale.y + topShift.y);
  }
  // Half the shift keeps this point in the middle of a leaning solid.
  const glm::vec3 inside = c + glm::vec3(topShift.x * 0.5f, 0, topShift.y * 0.5f);
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    const glm::vec3 loop[4] = {p[f[0]], p[f[1]], p[f[2]], p[f[3]]};
    SolidFace(loop, color, inside);
  }
  return *this;
}

LowPolyMesh& LowPolyMesh::Prism(glm::vec3 c, float radius, float height, int sides, glm::vec4 color, float topRadius) {
  sides = std::max(sides, 3);
  // A negative top radius means straight sides.
  if (topRadius < 0) topRadius = radius;
  std::vector<glm::vec3> bottom(sides), top(sides);
  for (int i = 0; i < sides; ++i) {
    // The half step makes a side, not an edge, face +x: four sides put corners at 45, 135, 225 and
    // 315 degrees, a square lined up with the axes.
    const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    bottom[i] = c + dir * radius + glm::vec3(0, -height * 0.5f, 0);
    top[i] = c + dir * topRadius + glm::vec3(0, height * 0.5f, 0);
  }
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    // For a cone the top corners coincide, so the sides become triangles and the top cap is left
    // out.
    if (topRadius <= 1e-6f) {
      const glm::vec3 tri[3] = {bottom[i], bottom[j], top[i]};
      SolidFace(tri, color, c);
    } else {
      const glm::vec3 quad[4] = {bottom[i], bottom[j], top[j], top[i]};
      SolidFace(quad, color, c);
    }
  }
  SolidFace(bottom, color, c);
  if (topRadius > 1e-6f) SolidFace(top, color, c);
  return *this;
}

LowPolyMesh& LowPolyMesh::Ball(glm::vec3 c, glm::vec3 radii, glm::vec4 color, int segments, int rings) {
  return StripedBall(c, radii, color, color, segments, rings);
}

// Ring 0 is the pole at +y and the last ring the one at -y. The bands touching the poles are
// triangles and the others quads, one face per segment and band, so 8 segments by 6 rings make 48
// faces. An odd number of segments puts two stripes of colour a side by side at the seam.
LowPolyMesh& LowPolyMesh::StripedBall(glm::vec3 c, glm::vec3 radii, glm::vec4 a, glm::vec4 b, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto point = [&](int ring, int seg) {
    const float phi = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    const float theta = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
    return c + radii * glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const glm::vec4 color = s % 2 ? b : a;
      if (r == 0) {
        const glm::vec3 tri[3] = {point(0, 0), point(1, s), point(1, s + 1)};
        SolidFace(tri, color, c);
      } else if (r == rings - 1) {
        const glm::vec3 tri[3] = {point(r, s), point(r, s + 1), point(rings, 0)};
        SolidFace(tri, color, c);
      } else {
        const glm::vec3 quad[4] = {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)};
        SolidFace(quad, color, c);
      }
    }
  return *this;
}

LowPolyMesh& LowPolyMesh::Rock(glm::vec3 c, glm::vec3 radii, glm::vec4 color, std::uint32_t seed, float roughness) {
  constexpr int kSegments = 7, kRings = 5;
  auto point = [&](int ring, int seg) {
    // Wraps the seam, so the last segment gets the same hash and the same corner as the first.
    // Poles are hashed by ring alone, for otherwise each segment would have its own pole and the
    // rock would split open there.
    seg %= kSegments;
    const bool pole = ring == 0 || ring == kRings;
    const float phi = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(kRings);
    const float theta = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(kSegments);
    const float k = 1 + roughness * (Rng::Hash(pole ? ring : ring * 31 + seg, 0, seed) * 2 - 1);
    return c + radii * k * glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
  };
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const glm::vec3 a = point(r, s), b = point(r, s + 1), d = point(r + 1, s), e = point(r + 1, s + 1);
      // Uneven radii leave the four corners out of plane, hence two triangles instead of a quad.
      // At each pole one of the two would be flat and is skipped, which leaves 56 faces.
      if (r > 0) {
        const glm::vec3 tri[3] = {a, b, e};
        SolidFace(tri, color, c);
      }
      if (r < kRings - 1) {
        const glm::vec3 tri[3] = {a, e, d};
        SolidFace(tri, color, c);
      }
    }
  return *this;
}

LowPolyMesh& LowPolyMesh::Extrude(std::span<const glm::vec2> outline, float depth, glm::vec4 color) {
  if (outline.size() < 3) return *this;
  std::vector<glm::vec2> poly(outline.begin(), outline.end());
  float area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The sum above is twice the signed area, negative for a clockwise outline. Triangulate and the
  // outward edges below both need it counter-clockwise.
  if (area < 0) std::reverse(poly.begin(), poly.end());
  const float hz = depth * 0.5f;
  const glm::mat3 turn(_frames.back());
  for (const float side : {1.0f, -1.0f}) {
    std::vector<glm::vec3> cap(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) cap[i] = Apply({poly[i].x, poly[i].y, side * hz});
    glm::vec3 n = LoopNormal(cap);
    if (glm::dot(n, n) < 1e-18f) continue;
    n = glm::normalize(n);
    if (glm::dot(n, turn * glm::vec3(0, 0, side)) < 0) n = -n;
    EmitPolygon(cap, poly, Jittered(color), n);
  }
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const glm::vec2 edge = b - a;
    const glm::vec3 out2(edge.y, -edge.x, 0);  // outwards for a counter-clockwise outline
    const glm::vec3 quad[4] = {Apply({a.x, a.y, -hz}), Apply({b.x, b.y, -hz}), Apply({b.x, b.y, hz}),
                               Apply({a.x, a.y, hz})};
    // A concave outline has no single inside point that suits every wall, so the direction comes
    // from the edge: for a bottom edge running along +x it is (0, -1).
    EmitFace(quad, color, turn * out2);
  }
  return *this;
}

// Emits a single one-sided polygon facing front, which is given in the current frame. The loop is
// fanned, so it should be convex.
LowPolyMesh& LowPolyMesh::Face(std::span<const glm::vec3> loop, glm::vec4 color, glm::vec3 front) {
  std::vector<glm::vec3> world(loop.size());
  for (std::size_t i = 0; i < loop.size(); ++i) world[i] = Apply(loop[i]);
  EmitFace(world, color, glm::mat3(_frames.back()) * front);
  return *this;
}

LowPolyMesh& LowPolyMesh::Bar(glm::vec3 a, glm::vec3 b, float thickness, glm::vec4 color) {
  const glm::vec3 dir = b - a;
  const float length = glm::length(dir);
  if (length < 1e-6f) return *this;
  const glm::vec3 d = dir / length;
  // The helper must not be parallel to the bar, or the cross product vanishes and normalising it
  // gives NaN. A vertical bar therefore uses the x axis.
  const glm::vec3 helper = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(d, helper)) * (thickness * 0.5f);
  const glm::vec3 v = glm::normalize(glm::cross(d, u)) * (thickness * 0.5f);
  const glm::vec3 p[8] = {a - u - v, a + u - v, a + u + v, a - u + v, b - u - v, b + u - v, b + u + v, b - u + v};
  const glm::vec3 inside = (a + b) * 0.5f;
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    const glm::vec3 loop[4] = {p[f[0]], p[f[1]], p[f[2]], p[f[3]]};
    SolidFace(loop, color, inside);
  }
  return *this;
}

// Copies the arrays, so the builder can go on adding faces and be built again without touching the
// mesh already handed out.
std::shared_ptr<engine::Mesh> LowPolyMesh::Build() const {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = _name;
  mesh->positions = _positions;
  mesh->normals = _normals;
  mesh->colors = _colors;
  mesh->indices = _indices;
  mesh->MarkChanged();
  return mesh;
}

}  // namespace art
