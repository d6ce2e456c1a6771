#pragma once
// EndPanelContainer: one end screen (won or lost), copied by value into EndPanel::activePanel.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace VellTemplate {

struct EndPanelContainer {
  engine::Ref<engine::ui::RectTransform> self;  // inactive until shown
  engine::Ref<engine::ui::RectTransform> title;  // drops in from above
  engine::Ref<engine::ui::RectTransform> continueButton;  // grows in
};

}  // namespace VellTemplate
