/*
 * Pauses and resumes the game on events that arrive by name, either directly or through Invoke.
 * Awake keeps the first live component as the shared instance and destroys a later one. OnEvent
 * changes the time scale and the master volume together, then tells the listeners.
 */
#include "services/WebGLAdsManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

void SetTimeAndVolume(float value) {
  engine::Time::SetTimeScale(value);
  engine::Engine::Current().Service<engine::AudioSystem>().SetMasterVolume(value);
}

}  // namespace

void WebGLAdsManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  engine::Log::Info("{} is initialized", GetSceneObject().Name());
}

void WebGLAdsManager::OnDestroy() {
  // The check keeps a duplicate's destruction from clearing the pointer to the component that is
  // in use.
  if (instance == this) instance = nullptr;
}

void WebGLAdsManager::OnEvent(std::string_view event_name) {
  engine::Log::Info("[WebGLAdsController] OnEvent: {}", event_name);
  if (event_name == "pause_content") {
    // Time and volume change before the listeners run, so a listener already finds the game
    // paused. An event name matched by neither branch is logged and changes nothing.
    SetTimeAndVolume(0);
    ContentPause.Invoke();
  } else if (event_name == "resume_content") {
    SetTimeAndVolume(1);
    ContentResume.Invoke();
  }
}

void WebGLAdsManager::ShowAds(WebGLAdsType type) {
  const int number = static_cast<int>(type);
  engine::Log::Info("[WebGLAdsController] ShowAds: {} {}", type == WebGLAdsType::Interstitial ? "Interstitial" : "", number);
}

void WebGLAdsManager::Inspect(engine::Inspector& inspector) const {
  inspector.Field("pauseListeners", static_cast<double>(ContentPause.ListenerCount()))
      .Field("resumeListeners", static_cast<double>(ContentResume.ListenerCount()));
}

bool WebGLAdsManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  // Called by name, ShowAds takes no type and stands for Interstitial; a method not matched here
  // goes to the base class.
  return engine::Methods(*this, method, args)
             .On("OnEvent", [this](std::string_view name) { OnEvent(name); })
             .On("ShowAds", [this] { ShowAds(WebGLAdsType::Interstitial); })
         || Component::Invoke(method, args);
}
