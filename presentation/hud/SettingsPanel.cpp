/*
 * Keeps both switches in the preference store and not in the panel: a press flips the stored
 * value, then the marks, and for sound the mute, are read back from the store. Folding is separate
 * and follows isOpen, which has to change before Fold() picks its targets.
 */
#include "presentation/hud/SettingsPanel.h"

#include "engine/core/Methods.h"
#include "engine/core/RefActive.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "presentation/sound/SoundManager.h"

namespace VellTemplate {
namespace {

void Flip(const char* key, const std::function<bool(bool)>& set) {
  // The new value is worked out once from the store, before the setter can change it.
  const bool on = !SettingsPanel::SwitchOn(key);
  if (set && set(on)) return;
  engine::Prefs::SetInt(key, on ? 1 : 0);
  engine::Prefs::Save();
}

}  // namespace

// A key never saved reads as 1, so both switches start on; a value other than 1 is off.
bool SettingsPanel::SwitchOn(const char* key) { return engine::Prefs::GetInt(key, 1) == 1; }

void SettingsPanel::Start() {
  for (engine::ui::RectTransform* button : {soundButton.Get(), vibrationButton.Get()})
    if (button) {
      button->anchoredPosition = {0, 0};
      button->GetTransform().SetLocalScale(glm::vec3(0));
    }
  ShowMarks();
}

// Unfolded, the buttons stand `place` spacings below the settings button; folded, behind it.
void SettingsPanel::Fold(engine::ui::RectTransform* button, int place) {
  if (!button) return;
  engine::Transform& t = button->GetTransform();
  engine::Tweens::Kill(t, true);
  // The tween's callbacks hold a Ref, not the pointer, as the button can be destroyed while it
  // runs.
  engine::Ref<engine::ui::RectTransform> ref(button);
  // For place 2 the open target is y = -300, two spacings down.
  const glm::vec2 to{0, isOpen ? -kButtonSpacing * static_cast<float>(place) : 0.0f};
  engine::Tweens::Vector2(
      *button, [ref] { return ref ? ref->anchoredPosition : glm::vec2(0); },
      [ref](glm::vec2 v) {
        if (ref) ref->anchoredPosition = v;
      },
      to, kUnfoldDuration)
      .SetEase(isOpen ? engine::Ease::OutBack : engine::Ease::InBack)
      .SetUnscaled(true);
  engine::Tweens::Scale(t, isOpen ? 1.0f : 0.0f, kUnfoldDuration).SetUnscaled(true);
}

void SettingsPanel::OnPressSettings() {
  isOpen = !isOpen;
  Fold(soundButton.Get(), 1);
  Fold(vibrationButton.Get(), 2);
}

void SettingsPanel::OnPressSound() {
  Flip(kSoundKey, setSound);
  // Read after the flip: AllSound() gets true when the sound has just been switched off.
  if (SoundManager* manager = SoundManager::instance) manager->AllSound(!SwitchOn(kSoundKey));
  ShowMarks();
}

void SettingsPanel::OnPressVibration() {
  Flip(kVibrationKey, setVibration);
  ShowMarks();
}

void SettingsPanel::ShowMarks() {
  engine::SetActive(soundOffMark, !SwitchOn(kSoundKey));
  engine::SetActive(vibrationOffMark, !SwitchOn(kVibrationKey));
}

void SettingsPanel::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, soundButton, vibrationButton, isOpen);
  inspector.Field("sound", SwitchOn(kSoundKey)).Field("vibration", SwitchOn(kVibrationKey));
}

bool SettingsPanel::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(OnPressSettings, OnPressSound, OnPressVibration) ||
         Panel::Invoke(method, args);
}

}  // namespace VellTemplate
