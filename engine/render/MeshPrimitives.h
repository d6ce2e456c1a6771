#pragma once
// MeshPrimitives: simple shapes centred on the origin, with normals and UVs, for procedural
// art, the demo and tests. Sizes are full extents (a unit cube spans -0.5 to 0.5).
#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class MeshPrimitives {
 public:
  static std::shared_ptr<Mesh> Cube(glm::vec3 size = glm::vec3(1));
  // Lies in the x-z plane facing up; `cells` squares along each side.
  static std::shared_ptr<Mesh> Plane(float width, float depth, int cells = 1);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
  // Upright along y, with caps.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 24);
  // Faces -z, towards a camera that looks along +z.
  static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
};

}  // namespace engine
