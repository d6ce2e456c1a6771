#pragma once
// NavObstacle: a box carved out of the navigation mesh while the component is enabled, its
// object active and `carving` on; agents plan round it. The box turns with the object about
// the vertical axis only, and is widened by the agents' radius so that bodies stay clear.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavObstacle : public Component {
 public:
  // Local centre and size, scaled with the object.
  glm::vec3 Center() const { return _center; }
  void SetCenter(glm::vec3 center);
  glm::vec3 Size() const { return _size; }
  void SetSize(glm::vec3 size);
  bool Carving() const { return _carving; }
  void SetCarving(bool carving);
  // Cut into the mesh right now.
  bool IsCarved() const { return !_carved.empty(); }

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& inspector) const override;

 private:
  friend class NavigationWorld;

  void Changed();
  struct Box {
    glm::vec3 center{0};
    glm::vec3 halfSize{0};
    glm::vec3 right{1, 0, 0};    // the box's x axis, level
    glm::vec3 forward{0, 0, 1};  // its z axis, level
    float yRadians = 0;
  };
  Box WorldBox() const;

  glm::vec3 _center{0};
  glm::vec3 _size{1};
  bool _carving = true;
  std::vector<std::uint32_t> _carved;  // the tile cache's pieces of this box
  std::uint64_t _carvedVersion = 0;
};

}  // namespace engine
