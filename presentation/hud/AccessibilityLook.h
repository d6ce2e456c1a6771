#pragma once
// AccessibilityLook: puts the player's accessibility settings (engine::Accessibility) on the
// HUD as they change. Left-handed: the obstacle and power-up rows (and the buttons beside the
// energy bar) mirrored about the screen's middle. Colour-blind safe: the bars in colours that
// stay apart for the common colour-blindnesses, each with an outline, and the selection frames
// white with a check mark. Larger text: every label of the canvas a fifth larger.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace VellTemplate {

class AccessibilityLook : public engine::Component {
 public:
  struct Recolor {
    engine::Ref<engine::ui::Image> image;
    glm::vec4 normal{1};
    glm::vec4 safe{1};
  };

  std::vector<engine::Ref<engine::ui::RectTransform>> mirrored;
  std::vector<Recolor> recolored;
  std::vector<engine::Ref<engine::SceneObject>> safeOnly;  // outlines and check marks
  engine::Ref<engine::SceneObject> textRoot;               // whose labels larger text grows

  void Apply();
  void Update() override;
  // Whether the mirror is on the HUD now, and whether it takes `rect`.
  bool IsMirrored() const { return _leftHanded; }
  bool Mirrors(const engine::ui::RectTransform& rect) const;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void Mirror();
  void Recolour(bool safe);
  void ScaleText(float factor);

  bool _leftHanded = false;
  bool _colorBlindSafe = false;
  bool _largerText = false;
};

}  // namespace VellTemplate
