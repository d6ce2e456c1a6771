#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : transform(*this), _scene(&scene), _name(std::move(name)) {}

void SceneObject::SetName(std::string name) {
  if (_nameList) {
    _scene->Rename(*this, std::move(name));
  } else {
    _name = std::move(name);
  }
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (_layer == layer) return;
  _layer = layer;
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->OnLayerChanged();
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshHierarchy();
}

void SceneObject::RefreshHierarchy() {
  const Transform* parent = transform.Parent();
  const bool active = _activeSelf && !_destroyed && (!parent || parent->GetSceneObject().ActiveInHierarchy());
  if (active == _activeInHierarchy) return;  // unchanged here: unchanged below
  {
    _activeInHierarchy = active;
    // Routines stop when their object goes inactive, before any OnDisable runs.
    if (!active)
      for (auto& c : _components) c->StopAllRoutines();
    // By index: a callback may add components to this object.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshLife();
  }
  // Children in sibling order, over a copy: callbacks may re-parent.
  auto children = transform.Children();
  for (Transform* child : children) child->GetSceneObject().RefreshHierarchy();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_owner = this;
  _components.push_back(std::move(component));
  Engine::Current().RegisterComponent(raw);
  raw->RefreshLife();
}

void Destroy(SceneObject* object) {
  if (object) Engine::Current().Destroy(object);
}

void Destroy(Component* component) {
  if (component) Engine::Current().Destroy(component);
}

}  // namespace engine
