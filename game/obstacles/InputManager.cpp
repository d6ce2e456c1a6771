/*
 * Tracks one held pointer and publishes its presses, releases and per-frame movement. A press
 * stores the live event record, Update reads its position while it is held, and a release clears
 * it. State is changed before the events fire, so subscribers see the new values.
 */
#include "game/obstacles/InputManager.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/ui/PointerEventData.h"

namespace VellTemplate {

void InputManager::Awake() {
  if (!instance) instance = this;
}

void InputManager::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying a duplicate leaves the first
  // one reachable.
  if (instance == this) instance = nullptr;
}

void InputManager::OnPointerDown(const engine::ui::PointerEventData& data) {
  eventData = &data;
  startedPos = data.position;
  onPress.Invoke();
}

void InputManager::OnPointerUp(const engine::ui::PointerEventData&) {
  eventData = nullptr;
  delta = startedPos = input = glm::vec2(0);
  onRelease.Invoke();
}

void InputManager::Update() {
  if (!eventData) return;
  const glm::vec2 position = eventData->position;
  const glm::vec2 moved = position - startedPos;
  // A clamp of zero or less (bad scene data) keeps the measure at rest rather than dividing by it.
  const float limit = maxDistance > 0 ? maxDistance : 0.0f;
  delta = glm::clamp(moved, glm::vec2(-limit), glm::vec2(limit));
  input = limit > 0 ? delta / limit : glm::vec2(0);
  // Moving the start along makes the next delta cover one frame, not the whole drag.
  startedPos = position;
}

void InputManager::Inspect(engine::Inspector& inspector) const {
  inspector.Field("eventData", eventData ? fmt::format("pointer {}", eventData->pointerId) : std::string());
  GM_INSPECT(inspector, onPress, onRelease, startedPos.x, startedPos.y, delta.x, delta.y, input.x, input.y,
             maxDistance);
}

}  // namespace VellTemplate
