#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}

Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
  _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject* object = _objects.back().get();
  if (parent) object->transform.SetParent(parent, false);
  return object;
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& object : _objects)
    if (!object->IsDestroyed() && object->Name() == name) return object.get();
  return nullptr;
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject* object) {
  auto it = std::find_if(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == object; });
  if (it == _objects.end()) return nullptr;
  std::unique_ptr<SceneObject> taken = std::move(*it);
  _objects.erase(it);
  return taken;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
  object->_scene = this;
  _objects.push_back(std::move(object));
}

}  // namespace engine
