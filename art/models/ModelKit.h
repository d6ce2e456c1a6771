#pragma once
// ModelKit: the few steps every model factory repeats — a root object, named child nodes at a
// local placement, a mesh renderer on a node, and finding a node by name again.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Scene;
}

namespace art {

class ModelKit {
 public:
  static engine::SceneObject* Root(engine::Scene& scene, std::string name);
  static engine::SceneObject* Node(engine::SceneObject& parent, std::string name, glm::vec3 localPosition = glm::vec3(0),
                                   glm::vec3 localEuler = glm::vec3(0));
  static engine::MeshRenderer* Draw(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh,
                                    std::shared_ptr<engine::Material> material, bool castShadows = true);
  // The first descendant with this name, depth first in sibling order (the rig's rule); nullptr if none.
  static engine::SceneObject* Find(const engine::SceneObject& root, std::string_view name);
};

}  // namespace art
