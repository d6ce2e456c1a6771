/*
 * Clones a template by running its stored recipe again in the template's scene, then giving the
 * result the original's name, local placement and recipe.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Prefab::Inspect(Inspector& inspector) const { inspector.Field("recipe", static_cast<bool>(recipe)); }

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
  const Prefab* prefab = original.GetComponent<Prefab>();
  if (!prefab || !prefab->recipe) return nullptr;
  const Prefab::Recipe recipe = prefab->recipe;  // the recipe may outlive a template destroyed meanwhile
  const bool batch = Engine::Exists();
  // Must be matched by the EndBatch below, so a recipe that returns null still falls through to it
  // instead of returning early.
  if (batch) Engine::Current().BeginBatch();
  SceneObject* copy = recipe(original.GetScene());
  if (copy) {
    copy->SetName(original.Name());
    copy->transform.SetParent(parent, false);
    copy->transform.SetLocalPosition(original.transform.LocalPosition());
    copy->transform.SetLocalRotation(original.transform.LocalRotation());
    copy->transform.SetLocalScale(original.transform.LocalScale());
    // A Prefab that the recipe attached itself is kept as it is.
    if (!copy->GetComponent<Prefab>()) copy->AddComponent<Prefab>()->recipe = recipe;
    copy->SetActive(true);
  }
  if (batch) Engine::Current().EndBatch();
  return copy;
}

}  // namespace engine
