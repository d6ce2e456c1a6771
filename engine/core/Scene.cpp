#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}

Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
  _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject* object = _objects.back().get();
  object->_sceneIndex = _objects.size() - 1;
  if (parent) object->transform.SetParent(parent, false);
  return object;
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& object : _objects)
    if (object && !object->IsDestroyed() && object->Name() == name) return object.get();
  return nullptr;
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject* object) {
  const std::size_t index = object->_sceneIndex;
  if (index >= _objects.size() || _objects[index].get() != object) return nullptr;
  ++_gaps;
  return std::move(_objects[index]);
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
  object->_scene = this;
  object->_sceneIndex = _objects.size();
  _objects.push_back(std::move(object));
}

void Scene::CloseGaps() const {
  if (_gaps == 0) return;
  _gaps = 0;
  std::erase(_objects, nullptr);
  for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_sceneIndex = i;
}

void Scene::CloseManyGaps() const {
  if (_gaps * 4 > _objects.size()) CloseGaps();
}

}  // namespace engine
