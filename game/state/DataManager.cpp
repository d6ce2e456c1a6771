#include "game/state/DataManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"

namespace VellTemplate {

void DataManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  engine::Engine::Current().Scenes().MarkPersistent(GetSceneObject());
  GetDatas();
  // A hidden app may be ended by the system without another word: what is unsaved goes now.
  engine::Platform::OnVisibilityChanged().Subscribe(this, [](bool visible) {
    if (!visible) engine::Prefs::Save();
  });
}

void DataManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int DataManager::ClampLevel(long long stored) { return static_cast<int>(std::clamp<long long>(stored, kMinLevel, kMaxLevel)); }

void DataManager::GetDatas() {
  level = ClampLevel(engine::Prefs::GetInt(LEVEL_DATA, 1));
  sound = engine::Prefs::GetInt(SOUND_DATA, 1) == 1;
  vibration = engine::Prefs::GetInt(VIBRATION_DATA, 1) == 1;
}

void DataManager::SetSound(bool isOn) {
  engine::Prefs::SetInt(SOUND_DATA, isOn ? 1 : 0);
  engine::Prefs::Save();
  sound = isOn;
}

void DataManager::SetVibration(bool isOn) {
  engine::Prefs::SetInt(VIBRATION_DATA, isOn ? 1 : 0);
  engine::Prefs::Save();
  vibration = isOn;
}

void DataManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, LEVEL_DATA, SOUND_DATA, VIBRATION_DATA, level, sound, vibration);
}

namespace {

bool SwitchArgument(std::string_view method, const std::vector<engine::Value>& args, bool& out) {
  if (args.size() == 1)
    if (const bool* on = std::get_if<bool>(&args[0])) {
      out = *on;
      return true;
    }
  engine::Log::Warning("DataManager." + std::string(method) + " needs true or false");
  return false;
}

}  // namespace

bool DataManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  bool on = false;
  return engine::Methods(*this, method, args)
             GM_METHODS(GetDatas)
             .On("SetSound", [&] { if (SwitchArgument(method, args, on)) SetSound(on); })
             .On("SetVibration", [&] { if (SwitchArgument(method, args, on)) SetVibration(on); })
         || Component::Invoke(method, args);
}

}  // namespace VellTemplate
