/*
 * Moves the player's settings between the preference store, the fields here and the engine's
 * accessibility switches. Awake settles which copy lives on, then GetDatas fills the fields and
 * shares them. Each setter goes through Store, which writes, flushes, updates the field and shares
 * again, so the three places stay in step. The level is only read here.
 */
#include "game/state/DataManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"

namespace VellTemplate {

void DataManager::Awake() {
  // A later copy leaves before it loads or subscribes to anything, so the first one's state is
  // untouched.
  if (instance && instance != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  engine::Engine::Current().Scenes().MarkPersistent(GetSceneObject());
  GetDatas();
  // A hidden app may be ended by the system without another word: what is unsaved goes now.
  engine::Platform::OnVisibilityChanged().Subscribe(this, [](bool visible) {
    // Store flushes its own writes at once, so this matters for values set in Prefs without a
    // Save.
    if (!visible) engine::Prefs::Save();
  });
}

void DataManager::OnDestroy() {
  // The later copy that removed itself in Awake also ends up here and must leave the pointer to
  // the first.
  if (instance == this) instance = nullptr;
}

// Clamps in the wide type before narrowing: 3000000000 becomes 1000000 and -5 becomes 1, whereas a
// cast to int first could turn the large value into a negative one.
int DataManager::ClampLevel(long long stored) { return static_cast<int>(std::clamp<long long>(stored, kMinLevel, kMaxLevel)); }

// On a fresh store sound and vibration are on and the accessibility settings off. Only a stored 1
// means on, so a stray 2 reads as off.
void DataManager::GetDatas() {
  level = ClampLevel(engine::Prefs::GetInt(LEVEL_DATA, 1));
  sound = engine::Prefs::GetInt(SOUND_DATA, 1) == 1;
  vibration = engine::Prefs::GetInt(VIBRATION_DATA, 1) == 1;
  reducedMotion = engine::Prefs::GetInt(REDUCED_MOTION_DATA, 0) == 1;
  colorBlindSafe = engine::Prefs::GetInt(COLOR_BLIND_DATA, 0) == 1;
  leftHanded = engine::Prefs::GetInt(LEFT_HANDED_DATA, 0) == 1;
  largerText = engine::Prefs::GetInt(LARGER_TEXT_DATA, 0) == 1;
  ShareAccessibility();
}

// The field is a reference to the member that belongs to the key, so each setter must pass a
// matching pair. Sharing after a sound or vibration change just sends the same accessibility
// values again.
void DataManager::Store(const std::string& key, bool isOn, bool& field) {
  engine::Prefs::SetInt(key, isOn ? 1 : 0);
  engine::Prefs::Save();
  field = isOn;
  ShareAccessibility();
}

void DataManager::ShareAccessibility() const {
  engine::Accessibility::SetReducedMotion(reducedMotion);
  engine::Accessibility::SetColorBlindSafe(colorBlindSafe);
  engine::Accessibility::SetLeftHanded(leftHanded);
  engine::Accessibility::SetLargerText(largerText);
}

void DataManager::SetSound(bool isOn) { Store(SOUND_DATA, isOn, sound); }
void DataManager::SetVibration(bool isOn) { Store(VIBRATION_DATA, isOn, vibration); }
void DataManager::SetReducedMotion(bool isOn) { Store(REDUCED_MOTION_DATA, isOn, reducedMotion); }
void DataManager::SetColorBlindSafe(bool isOn) { Store(COLOR_BLIND_DATA, isOn, colorBlindSafe); }
void DataManager::SetLeftHanded(bool isOn) { Store(LEFT_HANDED_DATA, isOn, leftHanded); }
void DataManager::SetLargerText(bool isOn) { Store(LARGER_TEXT_DATA, isOn, largerText); }

void DataManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, LEVEL_DATA, SOUND_DATA, VIBRATION_DATA, level, sound, vibration, reducedMotion, colorBlindSafe,
             leftHanded, largerText);
}

namespace {

// Accepts exactly one argument that is really a bool; a number such as 1 is turned down with a
// warning, and the setter is then not called.
bool SwitchArgument(std::string_view method, const std::vector<engine::Value>& args, bool& out) {
  if (args.size() == 1)
    if (const bool* on = std::get_if<bool>(&args[0])) {
      out = *on;
      return true;
    }
  engine::Log::Warning("DataManager.{} needs true or false", method);
  return false;
}

}  // namespace

bool DataManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  bool on = false;
  return engine::Methods(*this, method, args)
             GM_METHODS(GetDatas)
             .On("SetSound", [&] { if (SwitchArgument(method, args, on)) SetSound(on); })
             .On("SetVibration", [&] { if (SwitchArgument(method, args, on)) SetVibration(on); })
             .On("SetReducedMotion", [&] { if (SwitchArgument(method, args, on)) SetReducedMotion(on); })
             .On("SetColorBlindSafe", [&] { if (SwitchArgument(method, args, on)) SetColorBlindSafe(on); })
             .On("SetLeftHanded", [&] { if (SwitchArgument(method, args, on)) SetLeftHanded(on); })
             .On("SetLargerText", [&] { if (SwitchArgument(method, args, on)) SetLargerText(on); })
         || Component::Invoke(method, args);
}

}  // namespace VellTemplate
