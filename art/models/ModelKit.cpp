/*
 * Wraps the scene calls for assembling models: create a root, hang placed child nodes under it,
 * attach renderers, and search the tree by name. Objects are created through the scene, and
 * callers get plain pointers to them.
 */
#include "art/models/ModelKit.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace art {

engine::SceneObject* ModelKit::Root(engine::Scene& scene, std::string name) {
  return scene.CreateObject(std::move(name));
}

engine::SceneObject* ModelKit::Node(engine::SceneObject& parent, std::string name, glm::vec3 localPosition,
                                    glm::vec3 localEuler) {
  engine::SceneObject* node = parent.GetScene().CreateObject(std::move(name), &parent.transform);
  node->transform.SetLocalPosition(localPosition);
  node->transform.SetLocalEulerAngles(localEuler);
  return node;
}

engine::MeshRenderer* ModelKit::Draw(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material, bool castShadows) {
  auto* renderer = object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  renderer->castShadows = castShadows;
  return renderer;
}

// `root` itself is not tested. A child's whole subtree is searched before its next sibling, so
// with duplicate names a deep match under an earlier child beats a later direct child.
engine::SceneObject* ModelKit::Find(const engine::SceneObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform.Children()) {
    engine::SceneObject& object = child->GetSceneObject();
    if (object.Name() == name) return &object;
    if (engine::SceneObject* found = Find(object, name)) return found;
  }
  return nullptr;
}

}  // namespace art
