/*
 * Enrols the canvas with the UiSystem while it is enabled. Awake must run before OnEnable and
 * OnDisable, since both use the _system pointer it stores.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::Awake() {
  RectTransform::Of(GetSceneObject());
  _system = &Engine::Current().Service<UiSystem>();
}

void Canvas::OnEnable() { _system->AddCanvas(*this); }

void Canvas::OnDisable() { _system->RemoveCanvas(*this); }

void Canvas::Inspect(Inspector& inspector) const {
  GM_INSPECT(inspector, sortOrder);
}

}  // namespace engine::ui
