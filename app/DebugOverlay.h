#pragma once
// DebugOverlay: the window's F3 panel. It shows the inspectable fields of the selected object
// live; a press on the battlefield (a collider under the pointer) or on a UI element selects.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Text;
}

namespace app {

class DebugOverlay : public engine::Component {
 public:
  // Makes the overlay on its own persistent canvas, hidden until F3.
  static DebugOverlay* Create(engine::Scene& scene);

  void Update() override;

 private:
  void Select(glm::vec2 windowPoint);
  engine::SceneObject* Selected() const;
  void Refresh();

  engine::Ref<engine::SceneObject> _panel;
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::SceneObject> _selected;
};

}  // namespace app
