/*
 * Combines the settings of nested canvas groups by walking from an object up to the root. Products
 * and logical ands give the same result in either direction, so the walk needs no list of
 * ancestors.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GroupState::Apply(const CanvasGroup& group) {
  // Clamped before multiplying, so a group set to 2 cannot cancel a parent's fade; two groups at
  // 0.5 give 0.25.
  alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
  interactable = interactable && group.interactable;
  blocksRaycasts = blocksRaycasts && group.blocksRaycasts;
}

void CanvasGroup::Awake() { RectTransform::Of(GetSceneObject()); }

void CanvasGroup::Inspect(Inspector& inspector) const {
  GM_INSPECT(inspector, alpha, interactable, blocksRaycasts);
}

GroupState CanvasGroup::ApplyOwn(const SceneObject& object, GroupState state) {
  for (const auto& c : object.Components())
    if (IsExactly<CanvasGroup>(*c) && c->IsActiveAndEnabled()) state.Apply(static_cast<const CanvasGroup&>(*c));
  return state;
}

GroupState CanvasGroup::Inherited(const SceneObject& object, bool fromParent) {
  GroupState state;
  const Transform* start = fromParent ? object.transform.Parent() : &object.transform;
  for (const Transform* t = start; t; t = t->Parent()) state = ApplyOwn(t->GetSceneObject(), state);
  return state;
}

}  // namespace engine::ui
