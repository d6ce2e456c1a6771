#pragma once
// CanvasGroup: settings for a whole subtree. Alpha multiplies down through nested groups;
// a non-interactable group turns its buttons off (they still stop pointers); a group that
// does not block raycasts lets pointers pass through everything under it.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup;

struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  void Apply(const CanvasGroup& group);
};

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  void Awake() override;
  void Inspect(Inspector& inspector) const override;

  // The live groups on this object, its ancestors, combined; `fromParent` starts above the object.
  static GroupState Inherited(const SceneObject& object, bool fromParent = false);
  // The live groups on this one object applied to `state`.
  static GroupState ApplyOwn(const SceneObject& object, GroupState state);
};

}  // namespace engine::ui
