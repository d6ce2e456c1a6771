/*
 * Lays the row out afresh each frame from the active children that have a RectTransform, and
 * writes only their horizontal position.
 */
#include "presentation/hud/RowLayout.h"

#include <vector>

#include "engine/core/Inspector.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void RowLayout::LateUpdate() {
  std::vector<engine::ui::RectTransform*> shown;
  for (engine::Transform* child : GetTransform().Children()) {
    engine::SceneObject& object = child->GetSceneObject();
    if (!object.ActiveSelf()) continue;
    if (auto* rect = object.GetComponent<engine::ui::RectTransform>()) shown.push_back(rect);
  }
  // Three children at spacing 200 stand at -200, 0 and 200; an empty row avoids size() - 1, which
  // would wrap round.
  const float first = -0.5f * spacing * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->anchoredPosition.x = first + spacing * static_cast<float>(i);
}

void RowLayout::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, spacing);
}
