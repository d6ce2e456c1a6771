/*
 * Turns pointer events into a click callback and a faded look. The pointer handlers only record
 * flags; Update derives the look from them every frame and, when it changes, starts a fade that
 * Apply writes to the graphic and the rectangle. Because interactability is asked for afresh each
 * time, a change in a canvas group above shows up without any notification.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::Inherited(GetSceneObject()).interactable;
}

void Button::Awake() { RectTransform::Of(GetSceneObject()); }

void Button::OnDisable() {
  _pressed = _hovered = false;
  _look = Look::Normal;
  _fade = 1;
  Apply(glm::vec4(1), 1);  // a hidden button comes back looking as it should, not half pressed
}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetSceneObject().GetComponent<Graphic>();
}

// The order of the tests is the priority: disabled hides any pointer state, and a held button
// looks pressed only while the pointer is over it. Dragging off shows Normal, dragging back shows
// Pressed again.
Button::Look Button::CurrentLook() const {
  if (!IsInteractable()) return Look::Disabled;
  if (_pressed && _hovered) return Look::Pressed;
  if (_hovered) return Look::Highlighted;
  return Look::Normal;
}

glm::vec4 Button::TintFor(Look look) const {
  if (transition != ButtonTransition::ColorTint && transition != ButtonTransition::ColorTintAndScale) return glm::vec4(1);
  switch (look) {
    case Look::Normal: return colors.normal;
    case Look::Highlighted: return colors.highlighted;
    case Look::Pressed: return colors.pressed;
    case Look::Disabled: return colors.disabled;
  }
  return glm::vec4(1);
}

float Button::ScaleFor(Look look) const {
  const bool scales = transition == ButtonTransition::Scale || transition == ButtonTransition::ColorTintAndScale;
  return scales && look == Look::Pressed ? pressedScale : 1.0f;
}

void Button::Apply(glm::vec4 tint, float scale) {
  _tint = tint;
  _scale = scale;
  if (Graphic* g = Target()) g->SetTransitionTint(tint);
  // Only looked up: while the object is being torn down nothing may be added to it.
  if (auto* rect = FindExact<RectTransform>(GetSceneObject())) rect->SetTransitionScale(scale);
}

void Button::Update() {
  const Look look = CurrentLook();
  if (look != _look) {
    _look = look;
    // The fade starts from what is on screen, not from the old look's target, so a change halfway
    // through a fade does not jump. From scale 1 to 0.95, half the duration gives 0.975.
    _fromTint = _tint;
    _fromScale = _scale;
    _toTint = TintFor(look);
    _toScale = ScaleFor(look);
    _fade = 0;
  }
  if (_fade >= 1 && _tint == _toTint && _scale == _toScale) return;
  _fade = fadeDuration > 0 ? std::min(1.0f, _fade + Time::UnscaledDeltaTime() / fadeDuration) : 1.0f;
  Apply(glm::mix(_fromTint, _toTint, _fade), glm::mix(_fromScale, _toScale, _fade));
}

void Button::Inspect(Inspector& inspector) const {
  GM_INSPECT(inspector, interactable);
}

void Button::OnPointerDown(const PointerEventData&) { _pressed = IsInteractable(); }

void Button::OnPointerUp(const PointerEventData&) { _pressed = false; }

void Button::OnPointerClick(const PointerEventData&) {
  // Asked again here because the button may have been turned off between the press and the
  // release.
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEventData&) { _hovered = true; }

void Button::OnPointerExit(const PointerEventData&) { _hovered = false; }

}  // namespace engine::ui
