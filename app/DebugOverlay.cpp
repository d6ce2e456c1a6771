/*
 * Shows the fields of a chosen object in a text panel over the game. Create builds the canvas,
 * panel and label and hands them to the component, whose Update then does the rest: F3 opens or
 * closes the panel, a press picks an object through Select, and Refresh writes its fields out. The
 * selection is kept while the panel is closed.
 */
#include "app/DebugOverlay.h"

#include "automation/FieldReader.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {
constexpr int kOverlaySortOrder = 1000;  // above every game canvas
}  // namespace

DebugOverlay* DebugOverlay::Create(engine::Scene& scene) {
  engine::SceneObject* root = scene.CreateObject("DebugOverlay");
  root->AddComponent<engine::ui::Canvas>()->sortOrder = kOverlaySortOrder;
  engine::ui::RectTransform::Of(*root).Stretch();
  engine::SceneObject* panel = scene.CreateObject("DebugOverlay.panel", &root->transform);
  auto& rect = engine::ui::RectTransform::Of(*panel);
  rect.SetAnchors({0, 0.55f}, {0.62f, 1});  // the top left, clear of the buttons
  rect.sizeDelta = {0, 0};
  auto* background = panel->AddComponent<engine::ui::Image>();
  background->color = {0, 0, 0, 0.72f};
  // Neither the panel nor its text takes presses, so whatever lies behind them can still be used
  // and picked.
  background->raycastTarget = false;
  engine::SceneObject* label = scene.CreateObject("DebugOverlay.text", &panel->transform);
  engine::ui::RectTransform::Of(*label).Stretch();
  auto* text = label->AddComponent<engine::ui::Text>();
  text->fontSize = 26;
  text->richText = false;
  text->raycastTarget = false;
  // Only the panel is switched off. The component sits on the root, which stays active, so Update
  // keeps running and can notice F3.
  panel->SetActive(false);
  auto* overlay = root->AddComponent<DebugOverlay>();
  overlay->_panel = panel;
  overlay->_text = text;
  // Keeps the overlay through scene changes.
  engine::Engine::Current().Scenes().MarkPersistent(*root);
  return overlay;
}

void DebugOverlay::Update() {
  if (engine::Input::GetKeyDown(engine::Key::F3) && _panel) _panel->SetActive(!_panel->ActiveSelf());
  if (!_panel || !_panel->ActiveSelf()) return;
  for (const engine::PointerEvent& e : engine::Input::PointerEvents())
    if (e.phase == engine::PointerPhase::Down) Select(e.position);
  Refresh();
}

// The world comes first: interface elements are tried only when the ray hits no collider. A press
// that finds nothing leaves the old selection.
void DebugOverlay::Select(glm::vec2 windowPoint) {
  if (engine::Camera* camera = engine::Camera::Main()) {
    if (auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(windowPoint))) {
      _selected = &hit->collider->GetSceneObject();
      return;
    }
  }
  auto& ui = engine::Engine::Current().Service<engine::ui::UiSystem>();
  engine::ui::RaycastResult result = ui.Raycast(windowPoint);
  if (result.target && result.target.Get() != _panel.Get()) _selected = result.target;
}

engine::SceneObject* DebugOverlay::Selected() const { return _selected.Get(); }

// Runs on each frame the panel is open, so the values stay current. When nothing is selected, it
// shows the hint.
void DebugOverlay::Refresh() {
  if (!_text) return;
  engine::SceneObject* selected = Selected();
  if (!selected) {
    _text->text = "F3 debug: press an object to inspect it";
    return;
  }
  std::string lines = selected->Name() + "\n";
  for (const std::string& line : automation::FieldReader::Lines(*selected)) lines += line + "\n";
  _text->text = lines;
}

}  // namespace app
