#pragma once
// TutorialPanel: the tutorial overlay, animated by the template tutorial.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/Panel.h"

namespace VellTemplate {

class TutorialPanel : public Panel {
 public:
  engine::Ref<engine::ui::Text> instruction;
  engine::Ref<engine::ui::Image> hand;

  void Inspect(engine::Inspector& inspector) const override;
};

}  // namespace VellTemplate
