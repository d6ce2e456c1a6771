/*
 * Polls the settings each frame and compares them with three flags that record what the HUD now
 * carries, so work is done only on a change. The changes go straight onto the live rectangles,
 * colours and font sizes. The mirror and the text scale are undone from the values found there, by
 * mirroring again and by the inverse factor, so each step has to run exactly once per switch.
 */
#include "presentation/hud/AccessibilityLook.h"

#include "engine/core/Inspector.h"
#include "engine/core/RefActive.h"
#include "engine/platform/Accessibility.h"
#include "engine/ui/Text.h"

namespace VellTemplate {

void AccessibilityLook::Update() { Apply(); }

void AccessibilityLook::Apply() {
  if (engine::Accessibility::LeftHanded() != _leftHanded) {
    _leftHanded = !_leftHanded;
    Mirror();
  }
  if (engine::Accessibility::ColorBlindSafe() != _colorBlindSafe) {
    _colorBlindSafe = !_colorBlindSafe;
    Recolour(_colorBlindSafe);
  }
  if (engine::Accessibility::LargerText() != _largerText) {
    _largerText = !_largerText;
    ScaleText(_largerText ? engine::Accessibility::kLargerTextScale : 1 / engine::Accessibility::kLargerTextScale);
  }
}

// Mirroring twice gives the layout back, whatever its anchors: no copy of it is kept.
void AccessibilityLook::Mirror() {
  for (const auto& ref : mirrored) {
    engine::ui::RectTransform* rect = ref.Get();
    if (!rect) continue;
    // Both anchors are read before either is written: 0.1 to 0.3 becomes 0.7 to 0.9, still with
    // min below max.
    const float min = rect->anchorMin.x, max = rect->anchorMax.x;
    rect->anchorMin.x = 1 - max;
    rect->anchorMax.x = 1 - min;
    rect->pivot.x = 1 - rect->pivot.x;
    rect->anchoredPosition.x = -rect->anchoredPosition.x;
  }
}

// Tells whether the rectangle is on the list, even while the mirror is off.
bool AccessibilityLook::Mirrors(const engine::ui::RectTransform& rect) const {
  for (const auto& ref : mirrored)
    if (ref.Get() == &rect) return true;
  return false;
}

void AccessibilityLook::Recolour(bool safe) {
  for (const Recolor& recolor : recolored)
    if (recolor.image) recolor.image->color = safe ? recolor.safe : recolor.normal;
  for (const auto& object : safeOnly) engine::SetActive(object, safe);
}

void AccessibilityLook::ScaleText(float factor) {
  if (!textRoot) return;
  for (engine::ui::Text* label : textRoot->GetComponentsInChildren<engine::ui::Text>(true)) {
    label->fontSize *= factor;
    // Scaled with the size, so the two keep their proportion.
    label->minFontSize *= factor;
  }
}

void AccessibilityLook::Inspect(engine::Inspector& inspector) const {
  inspector.Field("leftHanded", _leftHanded).Field("colorBlindSafe", _colorBlindSafe).Field("largerText", _largerText);
  inspector.Field("mirrored", static_cast<int>(mirrored.size())).Field("recolored", static_cast<int>(recolored.size()));
}

}  // namespace VellTemplate
