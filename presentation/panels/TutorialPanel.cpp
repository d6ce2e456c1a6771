/*
 * Exposes the tutorial's text and hand to the inspector; showing and fading come from Panel.
 */
#include "presentation/panels/TutorialPanel.h"

#include "engine/core/SceneObject.h"

namespace VellTemplate {

void TutorialPanel::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, instruction, hand);
}

}  // namespace VellTemplate
