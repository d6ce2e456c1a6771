#include "presentation/panels/TutorialPanel.h"

#include "engine/core/SceneObject.h"

namespace VellTemplate {

void TutorialPanel::Inspect(engine::Inspector& inspector) const {
  inspector.Field("instruction", instruction ? instruction->GetSceneObject().Name() : "");
  inspector.Field("hand", hand ? hand->GetSceneObject().Name() : "");
}

}  // namespace VellTemplate
