/*
 * Gives a graphic its rectangle on Awake and mixes draw colours by multiplying; the group alpha
 * scales only the alpha channel.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() { RectTransform::Of(GetSceneObject()); }

RectTransform& Graphic::Rect() const { return RectTransform::Of(GetSceneObject()); }

glm::vec4 Graphic::DrawColor(glm::vec4 base, float groupAlpha) const {
  glm::vec4 c = base * _tint;
  c.a *= groupAlpha;
  return c;
}

}  // namespace engine::ui
