#pragma once
// Graphic: the base of everything the UI draws (images, labels). A graphic with raycastTarget
// takes pointers over its rectangle, even when fully transparent.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
 public:
  glm::vec4 color{1};
  bool raycastTarget = true;

  void Awake() override;

  virtual void Emit(const DrawContext& context) = 0;

  // A button's colour transition; kept apart from `color` so the game's colour and its tweens
  // stay as they were.
  void SetTransitionTint(glm::vec4 tint) { _tint = tint; }
  glm::vec4 TransitionTint() const { return _tint; }

  RectTransform& Rect() const;

 protected:
  // `base` with the transition tint and the groups' alpha applied.
  glm::vec4 DrawColor(glm::vec4 base, float groupAlpha) const;

 private:
  glm::vec4 _tint{1};
};

}  // namespace engine::ui
