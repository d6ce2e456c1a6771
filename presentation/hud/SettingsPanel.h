#pragma once
// SettingsPanel: the template's own settings: a settings button that unfolds a sound and a
// vibration button below it. They flip the template's switches (the preference keys the data
// manager keeps, "sound" and "vibration", saved at once) through the setters the game gives, so
// that the game's own copy of a switch changes with it; the sound switch mutes or unmutes the
// sound manager's registry. The game's own settings are the HUD's toggles, not these.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "presentation/panels/Panel.h"

namespace VellTemplate {

class SettingsPanel : public Panel {
 public:
  static constexpr float kUnfoldDuration = 0.25f;
  static constexpr float kButtonSpacing = 150;  // canvas units between the unfolded buttons
  static constexpr const char* kSoundKey = "sound";
  static constexpr const char* kVibrationKey = "vibration";

  engine::Ref<engine::ui::RectTransform> soundButton, vibrationButton;
  engine::Ref<engine::SceneObject> soundOffMark, vibrationOffMark;  // shown while a switch is off
  bool isOpen = false;
  // Where the game keeps the switches (the data manager's setters, which save them): true when
  // the game took the switch. Without a setter, or when it did not, the store alone holds it.
  std::function<bool(bool)> setSound, setVibration;

  void OnPressSettings();
  void OnPressSound();
  void OnPressVibration();
  static bool SwitchOn(const char* key);

  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void Fold(engine::ui::RectTransform* button, int place);
  void ShowMarks();
};

}  // namespace VellTemplate
