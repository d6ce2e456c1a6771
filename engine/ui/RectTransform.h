#pragma once
// RectTransform: the rectangle of a UI object, in the familiar anchor model. Anchors are
// fractions of the parent rectangle (0, 0 bottom left; 1, 1 top right); the pivot is a
// fraction of this rectangle; anchoredPosition moves the pivot away from its anchor point
// (y up); sizeDelta is the size beyond the anchors' span. Parent, children and sibling order
// are the scene object's Transform; its local scale (x, y) and rotation about z scale and turn
// the rectangle about its pivot, so generic scale and rotation tweens work on UI. The Transform's
// position is not used. A root canvas covers the whole canvas (CanvasFit) whatever its fields say.
// A rectangle that fits the safe area fills its parent less the window's unsafe edges, its own
// anchors and offsets aside; it is meant for a child of a rectangle that covers the canvas.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect2D.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0};
  glm::vec2 sizeDelta{100};
  bool fitsSafeArea = false;

  // The object's rectangle, added if it has none.
  static RectTransform& Of(SceneObject& object);

  void SetAnchors(glm::vec2 min, glm::vec2 max);
  // Fills the parent exactly.
  void Stretch();
  // Fills the parent less the window's unsafe edges.
  void FitSafeArea();

  // The nearest ancestor's rectangle; nullptr at the top of a UI tree.
  RectTransform* ParentRect() const;
  bool IsCanvasRoot() const;

  // Bottom-left corner and size in the parent's local space (its pivot at the origin, y up),
  // before this rectangle's own scale and rotation.
  Rect2D Rect() const;
  glm::vec2 Size() const;
  RectLayout Layout() const;
  RectLayout LayoutIn(const RectLayout& parent) const;

  // Window pixels: the bounds of the four corners, the centre, and an exact (rotation-aware) hit.
  Rect2D ScreenRect() const;
  glm::vec2 ScreenCenter() const;
  bool ContainsScreenPoint(glm::vec2 windowPoint) const;
  // Moves the pivot to a window point (a hand that follows a world point).
  void SetScreenPosition(glm::vec2 windowPoint);

  // A button's press transition; multiplies the Transform's scale without touching it.
  void SetTransitionScale(float scale) { _transitionScale = scale; }
  float TransitionScale() const { return _transitionScale; }

  void Inspect(Inspector& inspector) const override;

 private:
  struct Placement {
    glm::vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
  };
  // The fields, or what fitting the safe area makes of them.
  Placement Effective() const;
  glm::vec2 PivotInParent(glm::vec2 parentSize, glm::vec2 parentPivot) const;
  glm::vec2 SizeIn(glm::vec2 parentSize) const;
  RectLayout ParentLayout() const;

  float _transitionScale = 1;
};

}  // namespace engine::ui
