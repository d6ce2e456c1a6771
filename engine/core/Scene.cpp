/*
 * Owns a scene's objects in creation order and indexes them by name. Each object stores its
 * position in both lists, so removing or renaming one needs no search. Take leaves a null entry
 * behind, and CloseGaps later drops those and renumbers what remains.
 */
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
  Index(*object);
  if (parent) object->transform.SetParent(parent, false);
  return object;
}

// Entries keep the order of creation in this scene through closed gaps, so the first is the
// one with the lowest index.
SceneObject* Scene::Find(std::string_view name) const {
  const auto named = _byName.find(name);
  if (named == _byName.end()) return nullptr;
  SceneObject* first = nullptr;
  // The name list is unordered, so every entry is compared; objects already marked destroyed are
  // passed over.
  for (SceneObject* object : named->second)
    if (!object->IsDestroyed() && (!first || object->_sceneIndex < first->_sceneIndex)) first = object;
  return first;
}

void Scene::Index(SceneObject& object) {
  auto named = _byName.find(std::string_view(object._name));
  if (named == _byName.end()) named = _byName.emplace(object._name, std::vector<SceneObject*>{}).first;
  object._nameList = &named->second;  // the map's nodes stay where they are
  object._nameSlot = named->second.size();
  named->second.push_back(&object);
}

void Scene::Unindex(SceneObject& object) {
  std::vector<SceneObject*>& list = *object._nameList;
  SceneObject* last = list.back();
  // Fills the hole with the last entry: removing A from [A, B, C] leaves [C, B] with C's slot set
  // to 0. If the object is itself last, this changes nothing.
  list[object._nameSlot] = last;
  last->_nameSlot = object._nameSlot;
  list.pop_back();
  // Looks up the key by the object's current name, which is why Rename must unindex before it
  // assigns the new one.
  if (list.empty()) _byName.erase(object._name);
  object._nameList = nullptr;
}

void Scene::Rename(SceneObject& object, std::string name) {
  Unindex(object);
  object._name = std::move(name);
  Index(object);
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject* object) {
  const std::size_t index = object->_sceneIndex;
  // Null for an object this scene does not hold at that index, including one already taken.
  if (index >= _objects.size() || _objects[index].get() != object) return nullptr;
  Unindex(*object);
  ++_gaps;
  return std::move(_objects[index]);
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
  object->_scene = this;
  object->_sceneIndex = _objects.size();
  Index(*object);
  _objects.push_back(std::move(object));
}

void Scene::CloseGaps() const {
  if (_gaps == 0) return;
  _gaps = 0;
  std::erase(_objects, nullptr);
  for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_sceneIndex = i;
}

void Scene::CloseManyGaps() const {
  // With 100 entries, 25 gaps are tolerated and the 26th triggers the pass.
  if (_gaps * 4 > _objects.size()) CloseGaps();
}

}  // namespace engine
