/*
 * Answers where on the window something is and whether a press there would work. FindClickTarget
 * resolves the name and runs the checks of WhyNotClickable, from the object's own state through
 * canvas groups and its Button to a raycast through the UI; the first check that fails becomes the
 * reason.
 */
#include "automation/GameBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace automation {
namespace {

// Empty when a real touch at the button's centre would click it, else why not.
std::string WhyNotClickable(engine::Engine& engine, engine::SceneObject& object, glm::vec2& centre) {
  namespace ui = engine::ui;
  if (!object.ActiveInHierarchy()) return "hidden: the object is not active";
  const ui::GroupState group = ui::CanvasGroup::Inherited(object);
  if (group.alpha <= 0) return "hidden: a canvas group over it has alpha 0";
  if (!group.interactable) return "hidden: a canvas group over it is not interactable";
  const ui::Button* button = object.GetComponent<ui::Button>();
  if (!button) return "not clickable: the object has no Button";
  if (!button->IsActiveAndEnabled()) return "not clickable: its Button is disabled";
  if (!button->IsInteractable()) return "not clickable: its Button is not interactable";
  const ui::RectTransform* rect = object.GetComponent<ui::RectTransform>();
  if (!rect) return "not clickable: the object has no RectTransform";
  // The centre is written before the raycast, so a target that fails below still carries a point;
  // callers have to go by ok.
  centre = rect->ScreenCenter();
  const ui::RaycastResult hit = engine.Service<ui::UiSystem>().Raycast(centre);
  // The checks above cannot tell whether another element lies on top; the raycast shows which
  // object the press reaches.
  if (hit.handler.Get() != &object) {
    const engine::SceneObject* other = hit.handler ? hit.handler.Get() : hit.target.Get();
    return other ? "hidden: a press at its centre reaches \"" + other->Name() + "\" instead"
                 : "hidden: a press at its centre reaches no element";
  }
  return {};
}

}  // namespace

glm::vec2 GameBridge::CanvasToScreen(engine::Engine& engine, glm::vec2 canvas) {
  return engine.Service<engine::ui::UiSystem>().CanvasToScreen(canvas);
}

ClickTarget GameBridge::FindClickTarget(engine::Engine& engine, const std::string& name) {
  ClickTarget target;
  engine::SceneObject* object = engine.FindObject(name);
  if (!object) {
    target.reason = "missing: no scene object named \"" + name + "\"";
    return target;
  }
  target.reason = WhyNotClickable(engine, *object, target.screen);
  // An empty reason is the sign of success, so each failing check has to return some text.
  target.ok = target.reason.empty();
  return target;
}

bool GameBridge::WorldToScreen(glm::vec3 world, glm::vec2& screen, std::string& reason) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    reason = "there is no main camera";
    return false;
  }
  // The z of the result tells the side of the camera, and 0 counts as behind it. screen is written
  // only on success and reason only on failure.
  const glm::vec3 point = camera->WorldToScreenPoint(world);
  if (point.z <= 0) {
    reason = "the point is behind the main camera";
    return false;
  }
  screen = {point.x, point.y};
  return true;
}

}  // namespace automation
