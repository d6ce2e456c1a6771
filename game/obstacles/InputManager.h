#pragma once
// InputManager: the play-area element under the HUD. It turns a pointer going down or up on
// the battlefield into `onPress` and `onRelease`, and measures how far the held pointer moved
// during the last frame (`delta` in window pixels, `input` from -1 to 1 on each axis).
//
//   VellTemplate::InputManager::instance->onPress.Subscribe(this, [this] { OnPressed(); });
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace VellTemplate {

class InputManager : public engine::Component, public engine::ui::PointerHandler {
 public:
  // The live record of the pointer that is down (kept by the UI for the engine's life); null while none is.
  const engine::ui::PointerEventData* eventData = nullptr;
  engine::Event<> onPress;
  engine::Event<> onRelease;
  static inline InputManager* instance = nullptr;
  glm::vec2 startedPos{0};
  glm::vec2 delta{0};
  glm::vec2 input{0};
  float maxDistance = 100;

  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
};

}  // namespace VellTemplate
