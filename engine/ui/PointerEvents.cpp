/*
 * Adds a rectangle on Awake, since pointers are taken over one.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void PointerEvents::Awake() { RectTransform::Of(GetSceneObject()); }

}  // namespace engine::ui
