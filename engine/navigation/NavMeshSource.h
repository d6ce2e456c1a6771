#pragma once
// NavMeshSource: walkable ground of its scene object for the navigation mesh. Either a box (its
// top face, for flat ground) or a triangle list, both in local space; the world transform is
// applied when the mesh is built, once per scene (see NavigationWorld).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavMeshSource : public Component {
 public:
  // Flat ground: the top face of a box of this size centred on the object.
  void SetBox(glm::vec3 size);
  // Walkable triangles over local vertices, three indices each; broken entries are logged and dropped.
  void SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices);
  std::size_t TriangleCount() const { return _indices.size() / 3; }

  // Appends the ground's world triangles, three corners each, all facing up.
  void CollectWorldTriangles(std::vector<glm::vec3>& out) const;

  void OnEnable() override;
  void OnDisable() override;
  // The scene's first frame: builds the mesh unless it is built already.
  void Start() override;
  void Inspect(Inspector& inspector) const override;

 private:
  std::vector<glm::vec3> _vertices;
  std::vector<int> _indices;
};

}  // namespace engine
