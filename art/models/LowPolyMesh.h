#pragma once
// LowPolyMesh: builds a flat-shaded mesh out of solids — boxes, tapered boxes, prisms and cones,
// balls, rocks, extruded outlines — each with one colour in the vertex colours, so that a whole
// model part draws with one shared material. Every face gets its own vertices and its face
// normal (the faceted look). Solids are placed in the frame set by Push/Pop.
//
//   LowPolyMesh m("guard.torso");
//   m.Box({0, 0.3f, 0}, {0.5f, 0.6f, 0.3f}, Palette::kAlly);
//   m.Push({0, 0.7f, 0}, {0, 0, 20}).Prism({}, 0.1f, 0.4f, 6, Palette::kGold).Pop();
//   std::shared_ptr<engine::Mesh> mesh = m.Build();
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace art {

class LowPolyMesh {
 public:
  explicit LowPolyMesh(std::string name);

  // Solids added until the matching Pop are placed by this offset inside the current frame.
  LowPolyMesh& Push(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0), glm::vec3 scale = glm::vec3(1));
  LowPolyMesh& Pop();
  // Each face's colour is varied by up to this share (0: none), repeatably: rocks, ground.
  LowPolyMesh& SetJitter(float share);

  LowPolyMesh& Box(glm::vec3 center, glm::vec3 size, glm::vec4 color);
  // A box whose top face is the bottom face scaled by `topScale` (x, z) and moved by `topShift`.
  LowPolyMesh& Frustum(glm::vec3 center, glm::vec3 size, glm::vec2 topScale, glm::vec4 color,
                       glm::vec2 topShift = glm::vec2(0));
  // Upright along y, centred on `center`; a top radius of 0 makes a cone.
  LowPolyMesh& Prism(glm::vec3 center, float radius, float height, int sides, glm::vec4 color, float topRadius = -1);
  LowPolyMesh& Ball(glm::vec3 center, glm::vec3 radii, glm::vec4 color, int segments = 8, int rings = 5);
  // A ball whose segments alternate between two colours: balloons, beach-ball stripes.
  LowPolyMesh& StripedBall(glm::vec3 center, glm::vec3 radii, glm::vec4 a, glm::vec4 b, int segments, int rings);
  // A lumpy ball: a ball whose corners are pushed in and out by up to `roughness` of its radii.
  LowPolyMesh& Rock(glm::vec3 center, glm::vec3 radii, glm::vec4 color, std::uint32_t seed, float roughness = 0.22f);
  // An outline in the x-y plane (any simple polygon, either winding) extruded along z over
  // `depth`, centred on z = 0: blades, wings, flags, fins.
  LowPolyMesh& Extrude(std::span<const glm::vec2> outline, float depth, glm::vec4 color);
  // One flat face, front side towards `front`.
  LowPolyMesh& Face(std::span<const glm::vec3> loop, glm::vec4 color, glm::vec3 front);
  // A straight bar of square section from a to b: wires, spokes, straps.
  LowPolyMesh& Bar(glm::vec3 a, glm::vec3 b, float thickness, glm::vec4 color);

  std::size_t VertexCount() const { return _positions.size(); }
  std::shared_ptr<engine::Mesh> Build() const;

 private:
  // A face of a convex solid, in the current frame; its front is away from `inside`.
  void SolidFace(std::span<const glm::vec3> loop, glm::vec4 color, glm::vec3 inside);
  void EmitFace(std::span<const glm::vec3> worldLoop, glm::vec4 color, glm::vec3 front);
  void EmitPolygon(std::span<const glm::vec3> loop, std::span<const glm::vec2> flat, glm::vec4 color, glm::vec3 normal);
  glm::vec3 Apply(glm::vec3 p) const { return glm::vec3(_frames.back() * glm::vec4(p, 1)); }
  glm::vec4 Jittered(glm::vec4 color);

  std::string _name;
  std::vector<glm::mat4> _frames;
  float _jitter = 0;
  std::uint32_t _faceCount = 0;
  std::vector<glm::vec3> _positions;
  std::vector<glm::vec3> _normals;
  std::vector<glm::vec4> _colors;
  std::vector<std::uint32_t> _indices;
};

}  // namespace art
