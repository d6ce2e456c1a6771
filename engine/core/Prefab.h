#pragma once
// Prefab: what makes a scene object a template that can be cloned. The template is an ordinary
// scene object (kept inactive, out of play) that a recipe built; its Prefab keeps the recipe,
// and Instantiate runs it again, so every copy gets components and children of its own. The
// copy carries the same Prefab, so a copy can be cloned in turn.
//
//   SceneObject* copy = engine::Instantiate(*sandBagTemplate, &carrier.transform);
#include <functional>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

class Prefab : public Component {
 public:
  using Recipe = std::function<SceneObject*(Scene&)>;
  Recipe recipe;

  void Inspect(Inspector& inspector) const override;
};

// A new active copy of `original` under `parent` (nullptr: a scene root), at the original's
// local placement, built and woken as one batch. Null when `original` is no template (no
// Prefab or no recipe) or the recipe made nothing; the caller reports it.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);

}  // namespace engine
