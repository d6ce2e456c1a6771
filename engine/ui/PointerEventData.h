#pragma once
// PointerEventData: the live record of one pointer. The UiSystem keeps one per pointer id for
// the engine's life and updates it with every event, so a handler may keep a pointer to it
// and read the current position later.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0};        // window pixels
  glm::vec2 canvasPosition{0};  // canvas points (1080 x 1920, origin top left)
  glm::vec2 delta{0};           // window pixels since this pointer's previous event
  glm::vec2 pressPosition{0};   // window pixels where it last went down
  bool pressed = false;
  Ref<SceneObject> pointerPress;  // the object that took the down
  Ref<SceneObject> pointerEnter;  // the object it is over
};

}  // namespace engine::ui
