/*
 * Forwards the platform's visibility event to the callback given to Init, through one subscription
 * at most. Completion is reported whether or not Init succeeded, so the caller has to ask
 * IsInitialized.
 */
#include "services/LocalSocialService.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

LocalSocialService::LocalSocialService() = default;

LocalSocialService::~LocalSocialService() { StopListening(); }

void LocalSocialService::StopListening() {
  if (_listener) engine::Platform::OnVisibilityChanged().Unsubscribe(_listener);
  _listener = 0;
}

void LocalSocialService::Init(InitDone onInitComplete, VisibilityChanged onVisibilityChanged) {
  if (_failNextInit) {
    // The flag is used up by one Init; an earlier subscription and _initialized stay as they were.
    _failNextInit = false;
  } else {
    _initialized = true;
    // Without this, a second Init would leave the first callback subscribed too.
    StopListening();
    _listener = engine::Platform::OnVisibilityChanged().Subscribe([callback = std::move(onVisibilityChanged)](bool shown) {
      if (callback) callback(shown);
    });
  }
  if (onInitComplete) onInitComplete();
}

void LocalSocialService::ActivateApp() {
  ++_activations;
  engine::Log::Info("Social: app activated");
}
