#include "scenes/TemplateSettingsBuilder.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/state/DataManager.h"

namespace {

using engine::SceneObject;
using VellTemplate::SettingsPanel;

constexpr glm::vec2 kButtonSize{112, 112};
constexpr glm::vec4 kOffMarkColor{0.9f, 0.15f, 0.12f, 1};

// A round button with a symbol; `offMark` gets the cross shown while its switch is off.
engine::ui::Button* SymbolButton(HudFactory& f, SceneObject* parent, const std::string& name, const char* symbol,
                                 engine::Ref<SceneObject>* offMark) {
  engine::ui::Button* button = f.Button(name, parent, HudIcon::BlueButton, Anchor::Center, {0, 0}, kButtonSize);
  SceneObject* object = &button->GetSceneObject();
  f.Label(f.Fill(name + ".symbol", object), symbol, 72)->raycastTarget = false;
  if (offMark) {
    SceneObject* mark = f.Fill(name + ".off", object);
    f.Label(mark, "\u2715", 96, true, kOffMarkColor)->raycastTarget = false;
    *offMark = mark;
  }
  return button;
}

}  // namespace

SettingsPanel* BuildTemplateSettings(HudFactory& f, SceneObject* screen) {
  SceneObject* root = f.Node("SettingsPanel", screen, Anchor::TopRight, {-96, -250}, kButtonSize);
  root->AddComponent<engine::ui::CanvasGroup>();
  auto* panel = root->AddComponent<SettingsPanel>();
  // Made before the settings button, so that they fold away behind it.
  engine::ui::Button* sound = SymbolButton(f, root, "OnPressSound", "\u266A", &panel->soundOffMark);
  engine::ui::Button* vibration = SymbolButton(f, root, "OnPressVibration", "\u224B", &panel->vibrationOffMark);
  engine::ui::Button* settings = SymbolButton(f, root, "OnPressSettings", "\u22EF", nullptr);
  panel->soundButton = &engine::ui::RectTransform::Of(sound->GetSceneObject());
  panel->vibrationButton = &engine::ui::RectTransform::Of(vibration->GetSceneObject());
  HudFactory::Bind(sound, panel, &SettingsPanel::OnPressSound);
  HudFactory::Bind(vibration, panel, &SettingsPanel::OnPressVibration);
  HudFactory::Bind(settings, panel, &SettingsPanel::OnPressSettings);
  // The data manager of the moment: the long-lived one may come alive after this scene is built.
  using VellTemplate::DataManager;
  panel->setSound = [](bool on) { return DataManager::instance && (DataManager::instance->SetSound(on), true); };
  panel->setVibration = [](bool on) {
    return DataManager::instance && (DataManager::instance->SetVibration(on), true);
  };
  return panel;
}
