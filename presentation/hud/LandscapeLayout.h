#pragma once
// LandscapeLayout: the play screen's bottom rows rearranged for a window wider than tall. In
// portrait the obstacle and power-up rows, the energy bar and the buttons beside it lie across
// the castle; in landscape the obstacles go to a block of two by two at one side (the energy bar
// over them) and the power-ups to one at the other (the balloon's offer over them), leaving the
// gates and the guards in view. Each piece keeps its portrait placement; a move is
// what landscape adds to it (its horizontal anchor and its anchored position), added when the
// window turns wide and taken off when it turns back. The left-handed look mirrors these pieces
// too, so a move is mirrored with them: the two compose in either order.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "presentation/hud/AccessibilityLook.h"

namespace VellTemplate {

class LandscapeLayout : public engine::Component {
 public:
  struct Move {
    engine::Ref<engine::ui::RectTransform> rect;
    float anchorX = 0;         // added to both horizontal anchors
    glm::vec2 position{0};     // added to the anchored position
  };

  std::vector<Move> moves;
  engine::Ref<AccessibilityLook> look;  // whose mirror the moved pieces share

  bool IsLandscape() const { return _landscape; }
  // Wider than tall: the canvas grows along the window's longer side.
  static bool WindowIsLandscape();

  void Start() override;
  void LateUpdate() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void Turn(bool landscape);

  bool _landscape = false;
};

}  // namespace VellTemplate
