#pragma once
// Image: a tinted sprite over its rectangle (plain white without one), optionally filled in
// part: horizontally, vertically or radially by fillAmount (0 to 1).
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  Sprite sprite;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;
  // Shrinks the drawn sprite inside the rectangle to keep the texture's proportions.
  bool preserveAspect = false;

  void Emit(const DrawContext& context) override;
  void Inspect(Inspector& inspector) const override;

 private:
  void DrawnArea(const DrawContext& context, glm::vec2& lo, glm::vec2& hi) const;
};

}  // namespace engine::ui
